#pragma once

#include "platform/registry/RegistryFile.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

/// Raised by the registry accessor; the message names the value, e.g.
/// "Invalid data type for 'Speed'".
class ERegistryException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The current user's registry: typed values in keys, kept in one text file
/// (`SettingsFile()`, a subset of the REGEDIT4 format, see RegistryFile.h).
///
/// Works on HKEY_CURRENT_USER with full access: a key opens only when the
/// file, and the folder that holds it, can be written (with no file yet, the
/// folder). A file that does not parse counts as holding no key; it is named
/// in one line on stderr, and before anything is written over it it is kept
/// beside it as "tiravo2.reg.bad" (".bad.2", ".bad.3", ... when that exists).
///
/// Every write that returns has replaced the file by a complete new one
/// (written to a temporary file in the same folder, flushed to the disk and
/// renamed over the old one): a kill at any moment leaves the old file or the
/// new one. Keys, values and lines the program does not know are kept.
class TRegistry {
public:
    /// The accessor of `SettingsFile()`.
    TRegistry();
    /// The accessor of the registry kept in `file` (tests).
    explicit TRegistry(std::filesystem::path file);
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    /// `$XDG_CONFIG_HOME/Vostrel/tiravo2.reg`, or `$HOME/.config/...` when
    /// XDG_CONFIG_HOME is unset or not an absolute path.
    static std::filesystem::path SettingsFile();

    /// Makes `key` the current key. A leading backslash makes the path
    /// absolute below the root; otherwise it is taken below the current key.
    /// With `canCreate`, the key and any missing parent key are created.
    /// Returns false, and leaves no key current, when the key does not exist
    /// (and may not be created) or cannot be opened with full access; raises
    /// nothing.
    bool OpenKey(std::string_view key, bool canCreate);

    /// True when the current key holds a value called `name`; false for every
    /// name when no key is current.
    bool ValueExists(std::string_view name) const;

    /// The value of the `REG_DWORD` `name`. Raises "Failed to get data for
    /// '<name>'" when there is no such value or its data is larger than four
    /// bytes, else "Invalid data type for '<name>'" when it is not a
    /// `REG_DWORD`.
    int ReadInteger(std::string_view name) const;
    /// `ReadInteger(name) != 0`; raises as that does.
    bool ReadBool(std::string_view name) const;

    /// Stores `value` as the `REG_DWORD` `name` of the current key, creating
    /// the value or replacing it whatever its type. Raises "Failed to set data
    /// for '<name>'" when the file cannot be written, and always when no key
    /// is current.
    void WriteInteger(std::string_view name, int value);
    /// Stores 1 for true, 0 for false, as `WriteInteger` does.
    void WriteBool(std::string_view name, bool value);

    /// The file this accessor works on.
    const std::filesystem::path& FileName() const { return m_file; }

private:
    enum class FileState { NotRead, Missing, Unreadable, Unparsed, Parsed };

    void Load();
    bool FullAccess(bool canCreate) const;
    bool KeepUnparsedCopy();
    bool Save(const registry::Document& document) const;
    const registry::Value* CurrentValue(std::string_view name) const;

    std::filesystem::path m_file;
    FileState m_state = FileState::NotRead;
    std::string m_unparsedText;
    registry::ParseError m_parseError;
    bool m_reported = false;
    registry::Document m_document;
    std::string m_currentKey; // full path from the root; empty: no key is current
};

} // namespace platform
