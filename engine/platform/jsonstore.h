// What the preference store and the local scores share: a versioned JSON file in the data folder that is
// set aside when damaged, and written out whole with failures logged once and retried.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class JsonStoreFile {
public:
    // `what` names the store in log lines ("preferences").
    JsonStoreFile(std::string name, std::string format, int version, size_t maxBytes, std::string what)
        : name_(std::move(name)),
          format_(std::move(format)),
          version_(version),
          maxBytes_(maxBytes),
          what_(std::move(what)) {}

    const std::string& name() const { return name_; }
    const std::string& what() const { return what_; }

    // The stored document; nothing on a first run. A file that cannot be read, does not parse, or is of
    // another format or version (or has them of another type) is moved aside with one log line, and
    // nothing is returned. If it cannot be moved aside, it is never replaced in this run.
    std::optional<nlohmann::json> Load();
    // After Load: `count` entries were bad and dropped. Keeps a copy of the file as it was, and logs.
    void Dropped(int count);

    // A document of this format, to fill.
    nlohmann::json NewDocument() const;
    std::string Text(const nlohmann::json& doc) const { return doc.dump(1) + "\n"; }

    // Replaces the file. The first failure in a row is logged; `failing()` tells whether the last one failed.
    bool Write(const nlohmann::json& doc);
    // Whether `doc` written out stays within the size the file is read back at; the reason in `why`.
    bool Fits(const nlohmann::json& doc, std::string& why) const;
    // Replaces the file without touching the failure state; the reason in `why`. A document larger than
    // the file can be read back at is never written.
    bool TryWrite(const nlohmann::json& doc, std::string& why) const;
    bool failing() const { return failing_; }
    // Set when the file could not be read and could not be moved aside either.
    bool mustNotReplace() const { return mustNotReplace_; }
    void SetFailing(bool failing);

private:
    bool IsOfThisKind(const nlohmann::json& doc) const;

    std::string name_, format_;
    int version_;
    size_t maxBytes_;
    std::string what_;
    std::string lastText_;  // the file as last read, for the copy kept aside
    bool failing_ = false;
    bool mustNotReplace_ = false;
};

}  // namespace eng
