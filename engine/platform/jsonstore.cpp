/*
 * Wraps one JSON file of the data folder with a check of its format and version on reading and a
 * size check on writing. Load must come before Dropped, which copies the text that Load kept.
 * Write adds failure tracking around TryWrite, which refuses to replace a file that Load could
 * neither use nor move aside.
 */
#include "engine/platform/jsonstore.h"

#include "engine/core/log.h"
#include "engine/platform/datafolder.h"

namespace eng {

// Checked by type first: a "version" of "1" or null is another kind of file, not an error to throw.
bool JsonStoreFile::IsOfThisKind(const nlohmann::json& doc) const {
    if (doc.is_discarded() || !doc.is_object()) return false;
    const auto format = doc.find("format");
    const auto version = doc.find("version");
    // The type tests must stay ahead of the getters, which throw or convert on another type. A
    // version of 1.0 is a float and does not match 1.
    return format != doc.end() && format->is_string() && format->get_ref<const std::string&>() == format_ &&
           version != doc.end() && version->is_number_integer() && version->get<int64_t>() == version_;
}

std::optional<nlohmann::json> JsonStoreFile::Load() {
    // Each load starts afresh, so an earlier failure or a blocked file does not carry over.
    failing_ = false;
    mustNotReplace_ = false;
    lastText_.clear();
    std::string error;
    auto text = DataFolder::Read(name_, maxBytes_, error);
    std::string problem;
    if (!text) {
        if (error.empty()) return std::nullopt;  // a first run
        problem = "cannot be read (" + error + ")";
    } else {
        // With exceptions off, bad input gives a discarded value, which IsOfThisKind rejects.
        nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        if (IsOfThisKind(doc)) {
            // Kept only for an accepted document and not updated by writes, so Dropped saves the
            // file as it was loaded.
            lastText_ = std::move(*text);
            return doc;
        }
        problem = "is damaged or of an unknown kind";
    }
    const std::string aside = DataFolder::SetAside(name_);
    // A file that could not be moved aside must never be replaced by what this run holds.
    mustNotReplace_ = aside.empty() && !DataFolder::ReadOnlyCopy();
    Log::Error(what_, ": ", name_, " ", problem, "; starting from the defaults",
               aside.empty() ? (mustNotReplace_ ? "; it stays in place and nothing is written over it in this run"
                                                : std::string())
                             : ", the old file is kept as " + aside);
    return std::nullopt;
}

void JsonStoreFile::Dropped(int count) {
    if (count <= 0) return;
    const std::string copy = DataFolder::KeepCopyAside(name_, lastText_);
    Log::Warning(what_, ": ", count, count == 1 ? " bad entry" : " bad entries", " in ", name_,
                 " dropped, the rest kept", copy.empty() ? std::string() : "; the file as it was is kept as " + copy);
}

nlohmann::json JsonStoreFile::NewDocument() const { return {{"format", format_}, {"version", version_}}; }

bool JsonStoreFile::Fits(const nlohmann::json& doc, std::string& why) const {
    // Measures the exact text that is written, newline included. Exactly maxBytes_ is allowed, the
    // same limit that DataFolder::Read accepts.
    if (Text(doc).size() <= maxBytes_) return true;
    why = name_ + " would be larger than the " + std::to_string(maxBytes_) + " bytes it can be read back at";
    return false;
}

bool JsonStoreFile::TryWrite(const nlohmann::json& doc, std::string& why) const {
    if (mustNotReplace_) {
        why = "the unreadable " + name_ + " could not be moved aside";
        return false;
    }
    return Fits(doc, why) && DataFolder::Replace(name_, Text(doc), why);
}

bool JsonStoreFile::Write(const nlohmann::json& doc) {
    std::string why;
    if (!TryWrite(doc, why)) {
        // Logged only when the previous state was good, so repeated attempts do not fill the log.
        if (!failing_) Log::Error(what_, ": cannot write ", name_, " (", why, "); kept in memory, retried every frame");
        failing_ = true;
        return false;
    }
    SetFailing(false);
    return true;
}

void JsonStoreFile::SetFailing(bool failing) {
    // Logs only on the change from failing to working; repeated successes stay silent.
    if (failing_ && !failing) Log::Info(what_, ": ", name_, " written again");
    failing_ = failing;
}

}  // namespace eng
