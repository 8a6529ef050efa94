/*
 * Caches the snapshot and fetches it again only when the version has moved.
 */
#include "RankingView.h"

namespace fuwarin::server {

const RankingSnapshot& RankingView::Snapshot() {
    // Read before the snapshot: if a Publish falls in between, the newer snapshot is kept under
    // the old number and merely fetched once more. The reverse order could keep a stale one.
    const std::uint64_t version = ranking_.Version();
    if (!local_ || version != version_) {
        local_ = std::make_shared<const Holder>(ranking_.Current());
        version_ = version;
    }
    return **local_;
}

std::shared_ptr<const std::string> RankingView::Body() {
    const RankingSnapshot& snapshot = Snapshot();
    // Points at the body but shares ownership of the holder, so replacing local_ leaves answers
    // still being sent intact.
    return std::shared_ptr<const std::string>(local_, &snapshot.Body());
}

}  // namespace fuwarin::server
