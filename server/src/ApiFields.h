/*
 * Tables of field rules that the handlers pass to FormParser::Parse together with a body or a
 * query. Each rule gives a name, a kind and a size limit, and a trailing false marks a field that
 * may be left out. Handlers test such a field for empty text to choose their path.
 */
#pragma once

#include <array>

#include "FormParser.h"
#include "Limits.h"

// The fields each endpoint reads, in the order the game sends them.
namespace fuwarin::server::api {

// Without a key the profile is built with an empty key hash and public id.
inline constexpr std::array kProfileFields = {
    FieldRule{"uid", FieldKind::Id, limits::kIdBytes},
    FieldRule{"name", FieldKind::Name, limits::kNameBytes},
    FieldRule{"rank", FieldKind::Integer, limits::kNumberBytes},
    FieldRule{"gold", FieldKind::Integer, limits::kNumberBytes},
    FieldRule{"crystal", FieldKind::Integer, limits::kNumberBytes},
    FieldRule{"expmeet", FieldKind::Integer, limits::kNumberBytes},
    FieldRule{"language", FieldKind::Integer, limits::kNumberBytes},
    FieldRule{"version", FieldKind::Integer, limits::kNumberBytes},
    FieldRule{"deckdata", FieldKind::Deck, limits::kDeckBytes},
    FieldRule{"key", FieldKind::Key, limits::kKeyDigits, false},
};

// Every field is optional, so a request without a query still gets the shared ranking.
inline constexpr std::array kRankingFields = {
    FieldRule{"version", FieldKind::Integer, limits::kNumberBytes, false},
    FieldRule{"lang", FieldKind::Integer, limits::kNumberBytes, false},
    FieldRule{"uid", FieldKind::Id, limits::kIdBytes, false},
    FieldRule{"key", FieldKind::Key, limits::kKeyDigits, false},
};

// The record inside savedata is checked later, by SaveRecordText::FromUpload.
inline constexpr std::array kUploadFields = {
    FieldRule{"pass", FieldKind::Id, limits::kIdBytes},
    FieldRule{"userid", FieldKind::Id, limits::kIdBytes},
    FieldRule{"savedata", FieldKind::Raw, limits::kSaveRecordBytes},
    FieldRule{"version", FieldKind::Integer, limits::kNumberBytes},
};

inline constexpr std::array kDownloadFields = {
    FieldRule{"pass", FieldKind::Id, limits::kIdBytes},
    FieldRule{"userid", FieldKind::Id, limits::kIdBytes},
    FieldRule{"version", FieldKind::Integer, limits::kNumberBytes, false},
};

// The handler itself insists that complete is 1.
inline constexpr std::array kCompletionFields = {
    FieldRule{"pass", FieldKind::Id, limits::kIdBytes},
    FieldRule{"complete", FieldKind::Integer, limits::kNumberBytes},
    FieldRule{"userid", FieldKind::Id, limits::kIdBytes, false},
};

}  // namespace fuwarin::server::api
