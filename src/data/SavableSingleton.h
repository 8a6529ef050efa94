#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

// A record kept as one JSON text in the preferences store, loaded on first use.
//
// T supplies SAVE_KEY, `std::string ToJson() const` and
// `static std::optional<T> FromJson(std::string_view)`.
//
// Nothing is lost on bad data: a stored text that does not parse is copied under
// "<key>.corrupt" (never overwritten) and the record falls back to the previous good one kept
// under "<key>.previous", or to a new one. A received text that does not parse is refused.
// A save the store cannot make durable is reported and leaves the stored record as it was.
template <class T>
class SavableSingleton {
public:
    static std::string GetSaveKey() { return T::SAVE_KEY; }
    static std::string GetPreviousKey() { return GetSaveKey() + ".previous"; }
    static std::string GetCorruptKey() { return GetSaveKey() + ".corrupt"; }

    // The loaded record, read from the store first when there is none. References stay valid
    // until Reset, SaveTakeOveredData or UseStore drops the record.
    static T& Instance() {
        eng::Prefs& store = Store();
        if (!instance || loadedStore != &store || loadedPath != store.Path()) Load(store);
        return *instance;
    }

    // Told of a failed save whose cause differs from the last one told (a save that works
    // clears it); returns whether the player was shown it.
    static inline std::function<bool(eng::Prefs::Fault)> onSaveFailed;

    // Stores the record durably; false (with a development error) when the store failed,
    // in which case the stored record is the one before.
    bool Save() {
        std::string text = static_cast<const T&>(*this).ToJson();
        eng::Prefs& store = Store();
        const bool written = Write(store, text);
        // Flush even after a failed write: it ends the failed transaction.
        if (!store.Flush() || !written) {
            eng::Log::Error(GetSaveKey() + ": the record could not be saved: " + store.Error());
            failedFault = store.GetFault();
            NoticeFailure();
            return false;
        }
        storedText = std::move(text);
        failedFault = noticedFault = eng::Prefs::Fault::None;
        return true;
    }

    // Tells onSaveFailed of the last save's failure unless it was told that cause already;
    // a screen that can show it calls this once it exists.
    static void NoticeFailure() {
        if (failedFault == eng::Prefs::Fault::None || failedFault == noticedFault || !onSaveFailed) return;
        if (onSaveFailed(failedFault)) noticedFault = failedFault;
    }

    // Stores this record and another one of the same store durably in one transaction: both
    // are stored, or neither and the store keeps the records before.
    template <class Other>
    bool SaveWith(const SavableSingleton<Other>& other) {
        using Companion = SavableSingleton<Other>;
        std::string text = static_cast<const T&>(*this).ToJson();
        std::string otherText = static_cast<const Other&>(other).ToJson();
        eng::Prefs& store = Store();
        const std::string keys = GetSaveKey() + " and " + Companion::GetSaveKey();
        if (&Companion::Store() != &store) {
            eng::Log::Error(keys + " live in different stores and cannot be saved together");
            return false;
        }
        // The store's writes since its last flush form one transaction, which the flush commits.
        const bool written = Write(store, text) && Companion::Write(store, otherText);
        if (!store.Flush() || !written) {
            eng::Log::Error(keys + ": the records could not be saved: " + store.Error());
            failedFault = store.GetFault();
            NoticeFailure();
            return false;
        }
        storedText = std::move(text);
        Companion::storedText = std::move(otherText);
        failedFault = noticedFault = eng::Prefs::Fault::None;
        return true;
    }

    // Deletes the stored record (and its previous copy) and drops the loaded one.
    static bool Reset() {
        eng::Prefs& store = Store();
        const bool deleted = store.Delete(GetSaveKey()) && store.Delete(GetPreviousKey());
        instance.reset();
        storedText.clear();
        if (!store.Flush() || !deleted) {
            eng::Log::Error(GetSaveKey() + ": the record could not be deleted: " + store.Error());
            return false;
        }
        return true;
    }

    // The record's text for upload, every backslash doubled.
    std::string GetAllSaveData() const {
        const std::string text = static_cast<const T&>(*this).ToJson();
        std::string doubled;
        doubled.reserve(text.size() + text.size() / 8);
        for (char c : text) {
            doubled += c;
            if (c == '\\') doubled += '\\';
        }
        return doubled;
    }

    // Replaces the stored record with a received text and drops the loaded one. A text that
    // does not parse as a record is refused: false, and nothing is stored.
    static bool SaveTakeOveredData(const std::string& getData) {
        if (!T::FromJson(getData)) {
            eng::Log::Warning(GetSaveKey() + ": the received record does not parse; it was not stored");
            return false;
        }
        eng::Prefs& store = Store();
        // The record it replaces stays as the previous one, so a wrong restore can be undone.
        const std::optional<std::string> current = store.Get(GetSaveKey());
        bool written = !current || current->empty() || !T::FromJson(*current) || store.Set(GetPreviousKey(), *current);
        written = written && store.Set(GetSaveKey(), getData);
        if (!store.Flush() || !written) {
            eng::Log::Error(GetSaveKey() + ": the received record could not be saved: " + store.Error());
            return false;
        }
        instance.reset();
        storedText.clear();
        return true;
    }

    // Reads from this store instead of the running game's (nullptr: the game's again).
    static void UseStore(eng::Prefs* store) {
        storeOverride = store;
        instance.reset();
        storedText.clear();
    }

protected:
    static inline std::unique_ptr<T> instance;

private:
    template <class>
    friend class SavableSingleton;

    static eng::Prefs& Store() { return storeOverride ? *storeOverride : *eng::App::Get().prefs; }

    // Writes the record's text, keeping the one it replaces as the previous one; durable only
    // once the store is flushed.
    static bool Write(eng::Prefs& store, const std::string& text) {
        const bool kept = storedText.empty() || storedText == text || store.Set(GetPreviousKey(), storedText);
        return kept && store.Set(GetSaveKey(), text);
    }

    static void Load(eng::Prefs& store) {
        loadedStore = &store;
        loadedPath = store.Path();
        storedText = store.Get(GetSaveKey()).value_or("");
        if (storedText.empty()) {
            instance = std::make_unique<T>();
            return;
        }
        if (std::optional<T> record = T::FromJson(storedText)) {
            instance = std::make_unique<T>(std::move(*record));
            return;
        }
        KeepCorrupt(store, storedText);
        storedText = store.Get(GetPreviousKey()).value_or("");
        std::optional<T> previous = storedText.empty() ? std::nullopt : T::FromJson(storedText);
        if (!previous) storedText.clear();
        eng::Log::Warning(GetSaveKey() + ": the stored record does not parse; " +
                          (previous ? "continuing from the previous one" : "starting from a new one"));
        instance = std::make_unique<T>(previous ? std::move(*previous) : T());
    }

    // Copies a damaged text to the first backup key that is free or already holds it.
    static void KeepCorrupt(eng::Prefs& store, const std::string& text) {
        std::string key = GetCorruptKey();
        for (int n = 2;; ++n) {
            const std::optional<std::string> kept = store.Get(key);
            if (!kept) break;
            if (*kept == text) return;
            key = GetCorruptKey() + "." + std::to_string(n);
        }
        const bool written = store.Set(key, text);
        if (!store.Flush() || !written) {
            eng::Log::Error(GetSaveKey() + ": the damaged record could not be kept: " + store.Error());
            return;
        }
        eng::Log::Warning(GetSaveKey() + ": the damaged record is kept under \"" + key + "\"");
    }

    static inline eng::Prefs* storeOverride = nullptr;
    // The store the loaded record came from: another one (a new game, a test's) is read afresh.
    static inline const eng::Prefs* loadedStore = nullptr;
    static inline std::string loadedPath;
    // The text the store holds for the loaded record: the previous record of the next save.
    static inline std::string storedText;
    static inline eng::Prefs::Fault failedFault = eng::Prefs::Fault::None;
    static inline eng::Prefs::Fault noticedFault = eng::Prefs::Fault::None;
};
