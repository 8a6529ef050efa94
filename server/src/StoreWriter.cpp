#include "StoreWriter.h"

#include "StoreError.h"

namespace fuwarin::server {

StoreWriter::Transaction::Transaction(StoreWriter& writer) : writer_(writer) { writer_.Begin(); }

StoreWriter::Transaction::~Transaction() {
    if (done_) return;
    try {
        writer_.Rollback();
    } catch (const StoreError&) {
        // the store has already rolled back when a statement failed hard enough to end the transaction
    }
}

void StoreWriter::Transaction::Commit() {
    writer_.Commit();
    done_ = true;
}

StoreWriter::Savepoint::Savepoint(StoreWriter& writer) : writer_(writer) { writer_.BeginSavepoint(); }

StoreWriter::Savepoint::~Savepoint() {
    if (done_) return;
    try {
        writer_.RollbackToSavepoint();
    } catch (const StoreError&) {
        // the whole transaction has gone; its own rollback follows
    }
}

void StoreWriter::Savepoint::Release() {
    writer_.ReleaseSavepoint();
    done_ = true;
}

}  // namespace fuwarin::server
