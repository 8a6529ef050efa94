/*
 * Moves the saved game between the preferences store and a save file, as two subcommands. A
 * subcommand's callback runs its function and throws CLI::RuntimeError with the result, which
 * leaves the parse and carries the exit status, even when that is 0. Both functions use an
 * OpenedStore, which makes its store the one SaveData works on until the function returns. Export
 * opens it first; import opens it only after the file has been read and the player has agreed.
 */
#include "SaveFileCommands.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "FuwarinGame.h"
#include "app/StoreFaultText.h"
#include "data/SaveData.h"
#include "data/SaveFile.h"
#include "engine/Prefs.h"

namespace {

// The player's store, opened for one command; the record reads from it while it lives.
class OpenedStore {
public:
    explicit OpenedStore(const std::string& path)
        : prefs_(
              std::make_unique<eng::Prefs>(path.empty() ? eng::Prefs::DefaultPath(FuwarinGame().folderName) : path)) {
        SaveData::UseStore(prefs_.get());
    }
    // The body runs before prefs_ is destroyed, so SaveData is not left with a pointer to a store
    // that is gone.
    ~OpenedStore() { SaveData::UseStore(nullptr); }
    OpenedStore(const OpenedStore&) = delete;
    OpenedStore& operator=(const OpenedStore&) = delete;

    eng::Prefs& Prefs() { return *prefs_; }
    // The one line that says why the store cannot be used; empty when it can.
    std::string Fault() const {
        return prefs_->IsOpen() ? "" : StoreFaultText::CommandLine(prefs_->Path(), prefs_->GetFault());
    }
    bool HasRecord() const { return prefs_->Get(SaveData::SAVE_KEY).has_value(); }

private:
    std::unique_ptr<eng::Prefs> prefs_;
};

int Fail(const std::string& message) {
    std::cerr << "error: " << message << "\n";
    return 1;
}

int ExportSave(const std::string& prefsPath, const std::string& file) {
    OpenedStore store(prefsPath);
    // Checked before the record, so that a store that did not open is not reported as one without
    // a saved game.
    if (!store.Fault().empty()) return Fail(store.Fault());
    if (!store.HasRecord()) return Fail("there is no saved game in " + store.Prefs().Path());
    std::string error;
    if (!SaveFile::Export(SaveData::Instance(), file, error)) return Fail(error);
    std::cout << "Saved game written to " << file << "\n";
    return 0;
}

void PrintSummary(const SaveFile::Summary& summary) {
    std::cout << "Name: " << (summary.name.empty() ? "(none)" : summary.name) << "\n"
              << "Rank: " << summary.rank << "\n"
              << "Characters owned: " << summary.charactersOwned << "\n";
}

// End of input counts as no, so a run with nothing on standard input changes nothing unless --yes
// is given. An empty line, Yes and YES count as no too.
bool Agreed(bool yes) {
    if (yes) return true;
    std::cout << "Replace the saved game on this computer with it? [y/N] " << std::flush;
    std::string answer;
    if (!std::getline(std::cin, answer)) return false;
    return answer == "y" || answer == "Y" || answer == "yes";
}

int ImportSave(const std::string& prefsPath, const std::string& file, bool yes) {
    // The file is judged and the player asked before the store is opened, so a bad file or a
    // refusal leaves it untouched; both return 1.
    const SaveFile::Reading reading = SaveFile::Load(file);
    if (reading.problem != SaveFile::Problem::None) {
        return Fail(file + ": " + SaveFile::Describe(reading.problem) + "; nothing was changed");
    }
    PrintSummary(SaveFile::Summarize(*reading.record));
    if (!Agreed(yes)) {
        std::cout << "Nothing was changed.\n";
        return 1;
    }
    OpenedStore store(prefsPath);
    if (!store.Fault().empty()) return Fail(store.Fault());
    // What is stored is the text read from the file, not the parsed record the summary was made
    // from.
    if (!SaveData::SaveTakeOveredData(reading.recordText)) return Fail("the saved game could not be replaced");
    std::cout << "Saved game replaced; the one before is kept as the previous copy.\n";
    return 0;
}

}  // namespace

void AddSaveFileCommands(CLI::App& cli, const std::string& prefsPath) {
    CLI::App* exporter = cli.add_subcommand("export-save", "Write the saved game to a save file");
    // Options the subcommand does not know go to the parent app, so the program's general options
    // may also follow export-save.
    exporter->fallthrough();
    // Shared, because the parse fills it and the callback reads it after this function has
    // returned.
    auto exportFile = std::make_shared<std::string>();
    exporter->add_option("FILE", *exportFile, "Save file to write")->required();
    // prefsPath is captured by reference to get the value it has once parsed, so the caller's
    // string must outlive the parse.
    exporter->callback([&prefsPath, exportFile] { throw CLI::RuntimeError(ExportSave(prefsPath, *exportFile)); });

    CLI::App* importer = cli.add_subcommand(
        "import-save", "Read a save file, show what it holds and, once agreed, put it in place of the saved game");
    importer->fallthrough();
    auto importFile = std::make_shared<std::string>();
    auto yes = std::make_shared<bool>(false);
    // A missing file is refused during the parse, before the callback runs.
    importer->add_option("FILE", *importFile, "Save file to read")->required()->check(CLI::ExistingFile);
    importer->add_flag("--yes", *yes, "Replace without asking");
    importer->callback(
        [&prefsPath, importFile, yes] { throw CLI::RuntimeError(ImportSave(prefsPath, *importFile, *yes)); });
}
