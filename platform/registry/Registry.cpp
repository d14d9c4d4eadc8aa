/*
 * Keeps keys and typed values in one settings file of the user. OpenKey reads the file, checks
 * access, creates the key where allowed and makes it current; the value methods work on that key,
 * so a successful OpenKey has to come first. A change is made on a copy of the document, written
 * out whole, and taken over in memory only once the write has succeeded. The file is read at most
 * once per object, and m_state records how that went.
 */
#include "platform/registry/Registry.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace platform {

namespace {

constexpr std::string_view kRoot = "HKEY_CURRENT_USER";
// A settings file is a few hundred bytes; anything much larger is not one.
constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

std::string Named(std::string_view format, std::string_view name) {
    std::string message(format);
    message += " for '";
    message += name;
    message += '\'';
    return message;
}

[[noreturn]] void FailedToGet(std::string_view name) {
    throw ERegistryException(Named("Failed to get data", name));
}

[[noreturn]] void FailedToSet(std::string_view name) {
    throw ERegistryException(Named("Failed to set data", name));
}

bool Storable(std::string_view text) {
    // The explicit length 2 keeps the zero byte in the search set; a view made from the bare
    // literal would end before it.
    return text.find_first_of(std::string_view("\n\0", 2)) == std::string_view::npos;
}

// write may take fewer bytes than it is given, so the loop goes on with the rest. A call
// interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The fsync of a file covers its contents; its new name is part of the folder and needs a flush of
// its own to outlast a power failure.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd); // some file systems cannot sync a folder; the rename stands
    ::close(fd);
}

enum class Placing { Replace, NewName };

// Writes `data` to a temporary file beside `target`, flushes it to the disk
// and puts it in place: over `target` (Replace), or under `target` only when
// no file has that name (NewName, which leaves EEXIST in errno otherwise).
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view data,
                         Placing placing, mode_t mode) {
    // The temporary file lies in the target's folder because rename and link work only within one
    // file system. mkostemp overwrites the six X in place, hence the writable string.
    std::string temporary =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // mkostemp creates the file for its owner alone, so the wanted mode is set afterwards. The
    // data reaches the disk before the file gets its final name, so a crash cannot leave a
    // half-written target.
    bool ok = WriteAll(fd, data) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // close stands first in the expression so that it runs after a failure too.
    ok = ::close(fd) == 0 && ok;
    if (ok) {
        ok = placing == Placing::Replace ? ::rename(temporary.c_str(), target.c_str()) == 0
                                         : ::link(temporary.c_str(), target.c_str()) == 0;
    }
    // The cleanup below can change errno, and KeepUnparsedCopy needs the value that link left.
    const int error = errno;
    // After a successful link the file has two names, and the temporary one goes. After a
    // successful rename it is gone already.
    if (!ok || placing == Placing::NewName) ::unlink(temporary.c_str());
    if (ok) SyncFolder(target.parent_path());
    errno = error;
    return ok;
}

enum class ReadResult { Read, Missing, Failed };

ReadResult ReadFile(const std::filesystem::path& file, std::string& text) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // A missing file may be created later by OpenKey. Any other error counts as Failed, which bars
    // access, so a file that exists but cannot be opened is not replaced.
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    struct stat info {};
    ReadResult result = ReadResult::Failed;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::size_t>(info.st_size) <= kMaxFileSize) {
        result = ReadResult::Read;
        char buffer[8192];
        while (true) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            // The limit is tested again here because the file can grow after fstat.
            if (got < 0 || text.size() + static_cast<std::size_t>(got) > kMaxFileSize) {
                result = ReadResult::Failed;
                break;
            }
            if (got == 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return result;
}

} // namespace

TRegistry::TRegistry() : TRegistry(SettingsFile()) {}

TRegistry::TRegistry(std::filesystem::path file) : m_file(std::move(file)) {}

// XDG_CONFIG_HOME counts only as an absolute path. Without it the folder is .config under HOME, or
// under the home folder in the user database when HOME is unset or empty.
std::filesystem::path TRegistry::SettingsFile() {
    std::filesystem::path config;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {
        config = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] == '\0') {
            const passwd* user = ::getpwuid(::getuid());
            home = user && user->pw_dir ? user->pw_dir : "/";
        }
        config = std::filesystem::path(home) / ".config";
    }
    return config / "Vostrel" / "tiravo2.reg";
}

void TRegistry::Load() {
    if (m_state != FileState::NotRead) return;
    // A settings file kept elsewhere through a link (a dotfiles folder) is
    // written where it lies; the link stays.
    std::error_code error;
    if (std::filesystem::is_symlink(m_file, error)) {
        const std::filesystem::path target = std::filesystem::canonical(m_file, error);
        // Save renames a new file over m_file, which would replace the link itself if the path
        // were not resolved first.
        if (!error) m_file = target;
    }
    std::string text;
    switch (ReadFile(m_file, text)) {
    case ReadResult::Missing: m_state = FileState::Missing; return;
    case ReadResult::Failed: m_state = FileState::Unreadable; return;
    case ReadResult::Read: break;
    }
    auto parsed = registry::Parse(text);
    if (auto* document = std::get_if<registry::Document>(&parsed)) {
        m_document = std::move(*document);
        m_state = FileState::Parsed;
    } else {
        m_parseError = std::get<registry::ParseError>(parsed);
        // Kept as read, so that KeepUnparsedCopy can write the same bytes to a copy.
        m_unparsedText = std::move(text);
        m_state = FileState::Unparsed;
    }
}

// The folder must be writable as well as the file, since saving creates a temporary file there and
// renames it. For a missing file the folder is created here, but only when `canCreate` allows it.
bool TRegistry::FullAccess(bool canCreate) const {
    const std::filesystem::path folder = m_file.parent_path();
    switch (m_state) {
    case FileState::Missing: {
        if (!canCreate) return false;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        return !error && ::access(folder.c_str(), W_OK | X_OK) == 0;
    }
    case FileState::Parsed:
    case FileState::Unparsed:
        return ::access(m_file.c_str(), R_OK | W_OK) == 0 &&
               ::access(folder.c_str(), W_OK | X_OK) == 0;
    case FileState::NotRead:
    case FileState::Unreadable: return false;
    }
    return false;
}

bool TRegistry::KeepUnparsedCopy() {
    struct stat info {};
    const mode_t mode = ::stat(m_file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0600;
    // Tries the suffixes .bad, .bad.2, .bad.3 and so on. Only a name already taken leads to the
    // next one; any other error ends the search.
    for (int copy = 1; copy <= 1000; ++copy) {
        std::filesystem::path name = m_file;
        name += copy == 1 ? std::string(".bad") : ".bad." + std::to_string(copy);
        if (WriteFileAtomically(name, m_unparsedText, Placing::NewName, mode)) {
            std::fprintf(stderr, "%s: kept the settings file that could not be read as %s\n",
                         program_invocation_short_name, name.c_str());
            return true;
        }
        if (errno != EEXIST) break;
    }
    std::fprintf(stderr, "%s: could not keep a copy of %s; it is left as it is\n",
                 program_invocation_short_name, m_file.c_str());
    return false;
}

bool TRegistry::Save(const registry::Document& document) const {
    struct stat info {};
    // The new file takes over the permission bits of the one it replaces, which the rename would
    // otherwise lose. A first file gets 0600, for its owner alone.
    const mode_t mode = ::stat(m_file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0600;
    return WriteFileAtomically(m_file, registry::Serialize(document), Placing::Replace, mode);
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
    const bool absolute = key.starts_with('\\');
    if (absolute) key.remove_prefix(1);
    if (key.ends_with('\\')) key.remove_suffix(1);
    // A leading backslash starts from the root, anything else from the current key. With
    // HKEY_CURRENT_USER\A current, "B" opens HKEY_CURRENT_USER\A\B and "\B" opens
    // HKEY_CURRENT_USER\B.
    std::string target = absolute || m_currentKey.empty() ? std::string(kRoot) : m_currentKey;
    if (!key.empty()) {
        target += '\\';
        target += key;
    }
    // Cleared before the checks, so each failure below leaves no current key: reads then find
    // nothing and writes throw.
    m_currentKey.clear();
    if (!Storable(target) || target.find("\\\\") != std::string::npos) return false;

    Load();
    if (m_state == FileState::Unparsed && !m_reported) {
        m_reported = true;
        std::fprintf(stderr, "%s: %s: line %d: %s; the settings in it are not used\n",
                     program_invocation_short_name, m_file.c_str(), m_parseError.line,
                     m_parseError.reason.c_str());
    }
    if (m_state == FileState::Unparsed && !canCreate) return false;
    if (!FullAccess(canCreate)) return false;

    // A file that could not be parsed counts as an empty document, so the key is added to a fresh
    // one.
    registry::Document next = m_state == FileState::Unparsed ? registry::Document{} : m_document;
    const bool exists = registry::KeyExists(next, target);
    if (!exists && !canCreate) return false;
    // The copy has to exist before Save replaces the file. If it cannot be made, opening fails and
    // the file stays as it is.
    if (m_state == FileState::Unparsed && !KeepUnparsedCopy()) return false;
    if (!exists) {
        registry::AddSection(next, target);
    }
    // An existing key in a parsed file needs no write. Document and state change only after the
    // save, so after a failed one a later OpenKey can try again.
    if (!exists || m_state == FileState::Unparsed) {
        if (!Save(next)) return false;
        m_document = std::move(next);
        m_state = FileState::Parsed;
    }
    m_currentKey = std::move(target);
    return true;
}

// The pointer leads into m_document, so it must not be kept across a write or an OpenKey, which
// can replace the document.
const registry::Value* TRegistry::CurrentValue(std::string_view name) const {
    if (m_currentKey.empty()) return nullptr;
    const registry::Section* section = registry::FindSection(m_document, m_currentKey);
    return section ? registry::FindValue(*section, name) : nullptr;
}

bool TRegistry::ValueExists(std::string_view name) const { return CurrentValue(name) != nullptr; }

int TRegistry::ReadInteger(std::string_view name) const {
    const registry::Value* value = CurrentValue(name);
    // Fewer than four bytes are accepted, and the missing high bytes count as 0.
    if (!value || value->data.size() > 4) FailedToGet(name);
    if (value->type != registry::kRegDword) {
        throw ERegistryException(Named("Invalid data type", name));
    }
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < value->data.size(); ++i) {
        // The lowest byte comes first: 2C 01 00 00 gives 44 + 256 = 300.
        number |= static_cast<std::uint32_t>(value->data[i]) << (8 * i);
    }
    return static_cast<int>(number);
}

bool TRegistry::ReadBool(std::string_view name) const { return ReadInteger(name) != 0; }

void TRegistry::WriteInteger(std::string_view name, int value) {
    if (m_currentKey.empty() || !Storable(name)) FailedToSet(name);
    registry::Document next = m_document;
    registry::Section* section = registry::FindSection(next, m_currentKey);
    if (!section) section = &registry::AddSection(next, m_currentKey);
    registry::Value* stored = registry::FindValue(*section, name);
    if (!stored) {
        section->entries.emplace_back(registry::Value{std::string(name), registry::kRegDword, {}});
        stored = &std::get<registry::Value>(section->entries.back());
    }
    // An existing value of another type becomes a number here and keeps its place among the
    // entries.
    stored->type = registry::kRegDword;
    stored->data.clear();
    const auto number = static_cast<std::uint32_t>(value);
    // Writes four bytes in the order ReadInteger expects; -1 is stored as FF FF FF FF and reads
    // back as -1.
    for (int shift = 0; shift < 32; shift += 8) {
        stored->data.push_back(static_cast<std::uint8_t>(number >> shift));
    }
    // A failed save throws before m_document changes, so memory still holds the old value.
    if (!Save(next)) FailedToSet(name);
    m_document = std::move(next);
}

void TRegistry::WriteBool(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }

} // namespace platform
