/*
 * Turns a preferences fault into text for the player or the command line. The longer messages wrap
 * the same short cause, so its wording is kept in one table and must read well after a colon as
 * well as on a line of its own.
 */
#include "app/StoreFaultText.h"

namespace {

struct Pair {
    const char* japanese;
    const char* english;
};

// Both languages sit side by side, so a new fault gets its two texts together. The pointers refer
// to string literals and stay valid after the return.
Pair CausePair(eng::Prefs::Fault fault) {
    using F = eng::Prefs::Fault;
    switch (fault) {
        case F::AlreadyRunning:
            return {"ゲームはすでに起動しています", "the game is already running with this file"};
        case F::Locked:
            return {"ほかのプログラムがファイルを使用中です", "another program is using the file"};
        case F::ReadOnly:
            return {"ファイルかフォルダが読み取り専用です", "the file or its folder is read-only"};
        case F::Full:
            return {"ディスクがいっぱいです", "the disk is full"};
        case F::Damaged:
            return {"ファイルが壊れています", "the file is damaged"};
        case F::NotDatabase:
            return {"このゲームのセーブファイルではありません", "the file is not a save file"};
        case F::Unexpected:
            return {"ファイルの中身がちがいます", "the file holds data of another kind"};
        case F::NoFolder:
            return {"フォルダが見つかりません", "its folder does not exist"};
        case F::IsFolder:
            return {"ファイルの場所がフォルダです", "the path is a folder"};
        // These two share the general disk message below, as does a value outside the enum.
        // Without a default label, compilers can warn about an enumerator that has no case.
        case F::Io:
        case F::None:
            break;
    }
    return {"ディスクを読み書きできません", "the disk could not be read or written"};
}

}  // namespace

std::string StoreFaultText::Cause(eng::Prefs::Fault fault, bool japanese) {
    const Pair pair = CausePair(fault);
    return japanese ? pair.japanese : pair.english;
}

std::string StoreFaultText::SaveFailed(eng::Prefs::Fault fault, bool japanese) {
    return (japanese ? "セーブできませんでした: " : "could not save: ") + Cause(fault, japanese);
}

std::string StoreFaultText::CannotOpen(const std::string& file, eng::Prefs::Fault fault, bool japanese) {
    const std::string head = japanese ? "セーブファイルを開けませんでした" : "The save file could not be opened";
    return head + "\n" + file + "\n" + Cause(fault, japanese);
}

std::string StoreFaultText::CommandLine(const std::string& file, eng::Prefs::Fault fault) {
    // This case gets its own sentence because the file itself is fine.
    if (fault == eng::Prefs::Fault::AlreadyRunning) return "already running: another copy of the game uses " + file;
    return "cannot use the preferences file " + file + ": " + Cause(fault, false);
}
