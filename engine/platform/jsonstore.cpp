/*
 * Loads and saves one versioned JSON document through DataFolder, remembering the text of the last
 * good load for Dropped and whether writing is failing, so that a run of failures is logged only
 * once.
 */
#include "engine/platform/jsonstore.h"

#include "engine/core/log.h"
#include "engine/platform/datafolder.h"

namespace eng {

std::optional<nlohmann::json> JsonStoreFile::Load() {
    failing_ = false;
    lastText_.clear();
    std::string error;
    auto text = DataFolder::Read(name_, maxBytes_, error);
    std::string problem;
    if (!text) {
        // An empty error means the file is absent or there is no folder, so nothing is moved aside
        // or logged.
        if (error.empty()) return std::nullopt;  // a first run
        problem = "cannot be read (" + error + ")";
    } else {
        // With exceptions off, a syntax error yields a discarded value. The object test must come
        // before value(), which throws on anything but an object.
        nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        if (!doc.is_discarded() && doc.is_object() && doc.value("format", "") == format_ &&
            doc.value("version", 0) == version_) {
            lastText_ = std::move(*text);
            return doc;
        }
        problem = "is damaged or of an unknown kind";
    }
    // Comes back empty in a read-only copy or when the rename fails; the log line then leaves out
    // the part about the kept file.
    const std::string aside = DataFolder::SetAside(name_);
    Log::Error(what_, ": ", name_, " ", problem, "; starting from the defaults",
               aside.empty() ? std::string() : ", the old file is kept as " + aside);
    return std::nullopt;
}

void JsonStoreFile::Dropped(int count) {
    if (count <= 0) return;
    // Uses the text kept by Load, so it must be called after a Load that returned a document.
    const std::string copy = DataFolder::KeepCopyAside(name_, lastText_);
    Log::Warning(what_, ": ", count, count == 1 ? " bad entry" : " bad entries", " in ", name_,
                 " dropped, the rest kept", copy.empty() ? std::string() : "; the file as it was is kept as " + copy);
}

nlohmann::json JsonStoreFile::NewDocument() const { return {{"format", format_}, {"version", version_}}; }

bool JsonStoreFile::TryWrite(const nlohmann::json& doc, std::string& why) const {
    return DataFolder::Replace(name_, Text(doc), why);
}

bool JsonStoreFile::Write(const nlohmann::json& doc) {
    std::string why;
    if (!TryWrite(doc, why)) {
        if (!failing_) Log::Error(what_, ": cannot write ", name_, " (", why, "); kept in memory, retried every frame");
        failing_ = true;
        return false;
    }
    // Logs the recovery only if the previous state was failing.
    SetFailing(false);
    return true;
}

void JsonStoreFile::SetFailing(bool failing) {
    if (failing_ && !failing) Log::Info(what_, ": ", name_, " written again");
    failing_ = failing;
}

}  // namespace eng
