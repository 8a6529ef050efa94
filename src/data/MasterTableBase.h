#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/MasterBase.h"
#include "data/MasterText.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Resources.h"

// A table that cannot be loaded: the resource, the line (0 when the whole resource is at
// fault) and the column (empty when no column is at fault).
class MasterLoadError : public std::runtime_error {
public:
    MasterLoadError(std::string resource, int line, std::string column, const std::string& message)
        : std::runtime_error(Describe(resource, line, column, message)),
          resource(std::move(resource)),
          line(line),
          column(std::move(column)),
          message(message) {}

    std::string resource;
    int line;
    std::string column;
    std::string message;

private:
    static std::string Describe(const std::string& resource, int line, const std::string& column,
                                const std::string& message) {
        std::string text = resource;
        if (line > 0) text += ":" + std::to_string(line);
        text += ": ";
        if (!column.empty()) text += "column \"" + column + "\": ";
        return text + message;
    }
};

// A comma-separated table read into rows of T, in file order. Rows are shared and mutable:
// callers keep pointers to them and change them in place.
//
// Format: the first line names the columns; fields are split at every comma, never trimmed
// or unquoted. A line without a comma is skipped silently, a line with the wrong number of
// fields with the warning "can't load: {line}". Any other fault throws MasterLoadError.
template <class T>
class MasterTableBase {
public:
    std::vector<std::shared_ptr<T>> masters;

    const std::vector<std::shared_ptr<T>>& All() const { return masters; }

    // Loads the text resource at filePath from the running game's resources.
    void Load(const std::string& filePath) { Load(eng::App::Get().resources, filePath); }
    void Load(const eng::Resources& resources, const std::string& filePath) {
        std::optional<std::string> text = resources.Text(filePath);
        if (!text) throw MasterLoadError(filePath, 0, "", "no such text resource");
        LoadText(*text, filePath);
    }
    // Replaces the rows with those of a table text; resource names it in errors.
    void LoadText(std::string_view text, const std::string& resource);

    void ParseLine(std::string_view line, const std::vector<std::string>& headerElements);

private:
    static void CheckHeader(const std::vector<std::string>& header);
};

template <class T>
void MasterTableBase<T>::LoadText(std::string_view text, const std::string& resource) {
    const MasterText table(text);
    const std::vector<std::string_view>& lines = table.Lines();
    std::vector<std::string> header;
    for (std::string_view name : MasterText::Split(lines.front())) header.emplace_back(name);
    masters = {};
    try {
        CheckHeader(header);
    } catch (const MasterFieldError& e) {
        throw MasterLoadError(resource, table.FileLine(0), e.column, e.what());
    }
    for (size_t i = 1; i < lines.size(); ++i) {
        try {
            ParseLine(lines[i], header);
        } catch (const MasterFieldError& e) {
            throw MasterLoadError(resource, table.FileLine(i), e.column, e.what());
        }
    }
}

template <class T>
void MasterTableBase<T>::CheckHeader(const std::vector<std::string>& header) {
    // A header with a single name can never match a data line, so nothing of it is ever used.
    if (header.size() < 2) return;
    const auto columns = T::Columns();
    for (size_t i = 0; i < header.size(); ++i) {
        if (std::none_of(columns.begin(), columns.end(), [&](const auto& c) { return c.name == header[i]; })) {
            throw MasterFieldError(header[i], "no such field in the row type");
        }
        if (std::find(header.begin(), header.begin() + i, header[i]) != header.begin() + i) {
            throw MasterFieldError(header[i], "the column appears twice");
        }
    }
}

template <class T>
void MasterTableBase<T>::ParseLine(std::string_view line, const std::vector<std::string>& headerElements) {
    const std::vector<std::string_view> pieces = MasterText::Split(line);
    if (pieces.size() == 1) return;
    if (pieces.size() != headerElements.size()) {
        eng::Log::Warning("can't load: " + std::string(line));
        return;
    }
    MasterBase::FieldList fields;
    fields.reserve(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        for (const auto& [name, text] : fields) {
            if (name == headerElements[i]) throw MasterFieldError(headerElements[i], "the column appears twice");
        }
        fields.emplace_back(headerElements[i], pieces[i]);
    }
    auto row = std::make_shared<T>();
    row->Load(fields);
    masters.push_back(std::move(row));
}
