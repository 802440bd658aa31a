/*
 * Loads a JSON object from the data folder into the in-memory store, then writes the whole store
 * back after each change. Every setter changes memory first and then calls Save, which does
 * nothing while WriteTogether is running. The folder is held by reference and must outlive this
 * object.
 */
#include "platform/core/FilePreferences.h"

#include "platform/JsonInput.h"
#include "platform/Log.h"

namespace Platform {

FilePreferences::FilePreferences(DataFolder& folder, std::string file)
    : folder_(folder), file_(std::move(file)) {
  // A fresh data folder has no preferences yet: nothing to read, nothing gone wrong.
  if (!folder_.Exists(file_)) return;
  const std::optional<std::string> text = folder_.Read(file_);
  if (!text || text->empty()) return;
  const JsonInput input(file_);
  const std::optional<Json> document = input.Parse(*text);
  if (!document || !document->is_object()) {
    // The copy is made now because the next Save replaces the original.
    folder_.Write(file_ + ".damaged", *text);
    Log::Write("Preferences file " + file_ + " cannot be read; it is kept as " + file_ + ".damaged");
    return;
  }
  for (const auto& [key, value] : document->items()) {
    if (const auto number = JsonInput::PlainInteger(value)) {
      // The base class setter is called by name, since the override would write the file once per
      // loaded key.
      MemoryPreferences::SetInt(key, *number);
    } else if (value.is_string()) {
      MemoryPreferences::SetString(key, value.get<std::string>());
    }
  }
}

void FilePreferences::SetInt(std::string_view key, int value) {
  MemoryPreferences::SetInt(key, value);
  Save();
}

void FilePreferences::SetString(std::string_view key, std::string_view value) {
  MemoryPreferences::SetString(key, value);
  Save();
}

void FilePreferences::DeleteKey(std::string_view key) {
  MemoryPreferences::DeleteKey(key);
  Save();
}

void FilePreferences::WriteTogether(const std::function<void()>& writes) {
  ++deferredDepth_;
  writes();
  // Lowered before Save: an inner call goes from 2 to 1 and Save returns, the outermost from 1 to
  // 0 and the file is written.
  --deferredDepth_;
  Save();
}

void FilePreferences::Save() {
  if (deferredDepth_ > 0) return;
  Json document = Json::object();
  for (const auto& [key, value] : AllValues()) {
    if (std::holds_alternative<int>(value)) {
      document[key] = std::get<int>(value);
    } else {
      document[key] = std::get<std::string>(value);
    }
  }
  // Text that is not valid UTF-8 gets replacement characters; the default handler would throw
  // instead.
  if (!folder_.Write(file_, document.dump(-1, ' ', false, Json::error_handler_t::replace))) {
    Log::Write("Preferences file " + file_ + " cannot be written; this run keeps its changes in memory");
  }
}

}  // namespace Platform
