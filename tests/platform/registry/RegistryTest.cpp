/*
 * Runs `TRegistry` against a real settings file and checks both what it reads back and the exact
 * text it leaves on disk. The fixture gives each test a fresh folder through `XDG_CONFIG_HOME`, so
 * tests write a file, open a key on a new object and then compare the file and the folder's
 * entries. Two parameterized suites cover the type and size rule for integers and the cases of
 * missing write access. Tests that need lesser rights or a sudden death fork a child and get its
 * answer through a pipe. The environment and the file are the state that the parts share, so both
 * must be set up before a key is opened or a child forked.
 */
#include "platform/registry/Registry.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace platform {
namespace {

namespace fs = std::filesystem;

// The leading backslash makes the path absolute. In the file the same key is a section whose name
// starts with the root, HKEY_CURRENT_USER, so this and `kSetupSection` must change together.
constexpr const char* kSetupKey = "\\Software\\Vostrel\\tiravo2\\Setup";
const std::string kSetupSection = "[HKEY_CURRENT_USER\\Software\\Vostrel\\tiravo2\\Setup]\n";
// Serves as user id and as group id.
constexpr uid_t kNobody = 65534;

// Turns the outcome into a text that one comparison can check: a call that raises nothing gives
// "no error" and so fails against any expected message. An exception of another type passes
// through and fails the test.
std::string ErrorOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const ERegistryException& error) {
        return error.what();
    }
    return "no error";
}

/// A settings folder of its own for every test, named by XDG_CONFIG_HOME.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs a writable buffer, and the string
        // then holds the real name. The folder it makes is open to its owner alone until the
        // permissions are widened below.
        std::string pattern = (fs::path(::testing::TempDir()) / "registry-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_config = pattern;
        fs::permissions(m_config, fs::perms(0755)); // reachable for an unprivileged user
        ::setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
        // Only the path is set here. Neither the file nor its folder exists yet, which the
        // first-run test depends on.
        m_file = m_config / "Vostrel" / "tiravo2.reg";
    }

    void TearDown() override {
        // An immutable file cannot be deleted, even by root, so the flag has to go before the
        // folder does. This also covers a test that an assertion ended while the flag was set.
        if (fs::exists(m_file)) SetImmutable(m_file, false);
        std::error_code ignored;
        fs::remove_all(m_config, ignored);
    }

    /// Files beside the settings file: its copies and temporaries.
    std::vector<std::string> FolderEntries() const {
        // The folder must exist, or the iterator throws. The names are sorted because a directory
        // is listed in no fixed order and the callers compare whole lists.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_file.parent_path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_config;
    fs::path m_file;
};

// The environment is changed between calls within one process, so this holds only while
// `SettingsFile` looks at it anew on each call.
TEST_F(RegistryTest, SettingsFileFollowsTheDesktopsConfigFolder) {
    EXPECT_EQ(TRegistry::SettingsFile(), m_file);
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(TRegistry::SettingsFile(), "/home/someone/.config/Vostrel/tiravo2.reg");
    ::setenv("XDG_CONFIG_HOME", "relative/config", 1);
    // A relative XDG_CONFIG_HOME counts as not set, so the path falls back to the .config folder
    // under HOME.
    EXPECT_EQ(TRegistry::SettingsFile(), "/home/someone/.config/Vostrel/tiravo2.reg");
    ::setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
}

TEST_F(RegistryTest, FirstRunReadsNothingAndCreatesTheKeyOnlyToWrite) {
    {
        TRegistry registry;
        // Without the create flag a missing key makes `OpenKey` return false instead of raising.
        // No key is current afterwards, so the read and the write below both fail with their own
        // message.
        EXPECT_FALSE(registry.OpenKey(kSetupKey, false));
        EXPECT_FALSE(registry.ValueExists("Track mode"));
        EXPECT_EQ(ErrorOf([&] { registry.ReadInteger("Track mode"); }),
                  "Failed to get data for 'Track mode'");
        EXPECT_EQ(ErrorOf([&] { registry.WriteBool("Track mode", true); }),
                  "Failed to set data for 'Track mode'");
    }
    // Checked after the object is gone, so that nothing written by its destructor could be missed.
    EXPECT_FALSE(fs::exists(m_file.parent_path())) << "reading created the folder";
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(kSetupKey, true));
        registry.WriteBool("Track mode", true);
        registry.WriteInteger("Speed", -5);
    }
    // The comparison is exact: header, blank line, section, then the values in the order they were
    // written. A negative number is stored as its 32-bit two's complement: -5 is 2^32 - 5, which
    // is fffffffb.
    EXPECT_EQ(ReadText(m_file), "REGEDIT4\n\n" + kSetupSection +
                                    "\"Track mode\"=dword:00000001\n\"Speed\"=dword:fffffffb\n");
    // The mask leaves the nine access bits and the special ones, so exactly mode 0600 passes.
    EXPECT_EQ(fs::status(m_file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // A new object, so the values must come from the file and not from the memory of the one that
    // wrote them.
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kSetupKey, false));
    EXPECT_TRUE(registry.ReadBool("Track mode"));
    EXPECT_EQ(registry.ReadInteger("Speed"), -5);
    EXPECT_TRUE(registry.ValueExists("speed")); // names are not case-sensitive
    EXPECT_FALSE(registry.ValueExists("Length"));
}

TEST_F(RegistryTest, KeysOpenByAbsoluteAndRelativePaths) {
    WriteText(m_file, "REGEDIT4\n" + kSetupSection + "\"A\"=dword:00000007\n");
    TRegistry registry;
    // Opens although the file has no section of that name: the longer section name implies its
    // parents.
    EXPECT_TRUE(registry.OpenKey("\\Software", false)); // a parent of a key with a section
    // Without a leading backslash the path continues from the current key, here \Software. The
    // next call continues from tiravo2 and shows that a trailing backslash does no harm.
    EXPECT_TRUE(registry.OpenKey("Vostrel\\tiravo2", false));
    EXPECT_TRUE(registry.OpenKey("Setup\\", false));
    EXPECT_EQ(registry.ReadInteger("A"), 7);
    EXPECT_FALSE(registry.OpenKey("\\Software\\Nothing", false));
    EXPECT_FALSE(registry.ValueExists("A")) << "a failed open leaves no key current";
    // An empty name in the middle of a path is refused even when creating is allowed.
    EXPECT_FALSE(registry.OpenKey("\\Software\\\\Vostrel", true));
    // The failed open left no key current, so this relative path starts at the root. Had \Software
    // stayed current, it would have looked for Software\Software and failed.
    EXPECT_TRUE(registry.OpenKey("Software\\Vostrel\\tiravo2\\Setup", false));
    EXPECT_EQ(registry.ReadInteger("A"), 7);
}

// One row of the table: the raw text of a value in the file and what `ReadInteger` makes of it,
// either the number in decimal or the message of the exception.
struct Stored {
    const char* name;
    const char* data; // as written after "Speed"=
    const char* result;
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const Stored& c, std::ostream* os) { *os << c.name; }

class ReadIntegerTest : public RegistryTest, public ::testing::WithParamInterface<Stored> {};

TEST_P(ReadIntegerTest, FollowsTheRegistrysTypeAndSizeRule) {
    WriteText(m_file, "REGEDIT4\n" + kSetupSection + "\"Speed\"=" + GetParam().data + "\n");
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kSetupKey, false));
    // A value exists whatever its type, also when it cannot be read as an integer.
    EXPECT_TRUE(registry.ValueExists("Speed"));
    // Number and message go into the same string, so one comparison covers rows that succeed and
    // rows that raise.
    std::string result;
    try {
        result = std::to_string(registry.ReadInteger("Speed"));
    } catch (const ERegistryException& error) {
        result = error.what();
    }
    EXPECT_EQ(result, GetParam().result);
}

// Size is judged before type. Data of more than four bytes fails to be fetched at all; data that
// fits but is no dword has the wrong type. So "abc" with its NUL takes 4 bytes and gives the type
// error, "abcd" takes 5 and gives the other, and empty binary data, at 0 bytes, fits. The names
// become parts of test names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadIntegerTest,
    ::testing::Values(Stored{"Dword", "dword:00000007", "7"},
                      Stored{"NegativeDword", "dword:fffffff6", "-10"},
                      Stored{"LargestDword", "dword:7fffffff", "2147483647"},
                      // A text holds its characters and a NUL: up to three fit in four bytes.
                      Stored{"OneCharacterText", "\"a\"", "Invalid data type for 'Speed'"},
                      Stored{"ThreeCharacterText", "\"abc\"", "Invalid data type for 'Speed'"},
                      Stored{"FourCharacterText", "\"abcd\"", "Failed to get data for 'Speed'"},
                      Stored{"TenCharacterText", "\"abcdefghij\"",
                             "Failed to get data for 'Speed'"},
                      Stored{"FourBytes", "hex:01,02,03,04", "Invalid data type for 'Speed'"},
                      Stored{"FiveBytes", "hex:01,02,03,04,05", "Failed to get data for 'Speed'"},
                      Stored{"EmptyBinary", "hex:", "Invalid data type for 'Speed'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryTest, ReadBoolIsAnyIntegerButZero) {
    WriteText(m_file, "REGEDIT4\n" + kSetupSection +
                          "\"Zero\"=dword:00000000\n\"Two\"=dword:00000002\n\"Text\"=\"1\"\n");
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kSetupKey, false));
    EXPECT_FALSE(registry.ReadBool("Zero"));
    EXPECT_TRUE(registry.ReadBool("Two"));
    // `ReadBool` keeps to the same rule as `ReadInteger`: the text "1" takes two bytes with its
    // NUL, fits, and is refused for its type.
    EXPECT_EQ(ErrorOf([&] { registry.ReadBool("Text"); }), "Invalid data type for 'Text'");
}

TEST_F(RegistryTest, WritingReplacesAValueOfAnyTypeInPlaceAndKeepsEverythingElse) {
    const std::string before = "REGEDIT4\n; written by hand\n\n[HKEY_CURRENT_USER\\Other]\n"
                               "\"Keep\"=\"me\"\n\n" +
                               kSetupSection +
                               "\"Track mode\"=dword:00000000\n\"Speed\"=\"abcdefghij\"\n"
                               "\"Mine\"=hex:de,ad\n";
    WriteText(m_file, before);
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(kSetupKey, true));
        // Matches "Speed" without regard to case. The line keeps its place and the spelling in the
        // file, though the old value was a text too long to be read as an integer.
        registry.WriteInteger("speed", -3);
        // A name that is new to the section goes after its last value.
        registry.WriteInteger("Interval1", 4);
    }
    EXPECT_EQ(ReadText(m_file), "REGEDIT4\n; written by hand\n\n[HKEY_CURRENT_USER\\Other]\n"
                                "\"Keep\"=\"me\"\n\n" +
                                    kSetupSection +
                                    "\"Track mode\"=dword:00000000\n\"Speed\"=dword:fffffffd\n"
                                    "\"Mine\"=hex:de,ad\n\"Interval1\"=dword:00000004\n");
    // Shows that a finished save leaves neither a temporary nor a copy of the old file behind.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"tiravo2.reg"}) << "a temporary was left";
}

TEST_F(RegistryTest, CreatingAKeyBelowAnUnknownFileAddsOneSection) {
    WriteText(m_file, "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vostrel\\other]\n\"X\"=hex:01\n");
    TRegistry registry;
    // Opening with the create flag writes the section at once, before any value is set. One
    // section for the full path is enough; the parents get none of their own.
    ASSERT_TRUE(registry.OpenKey(kSetupKey, true));
    EXPECT_EQ(ReadText(m_file), "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vostrel\\other]\n"
                                "\"X\"=hex:01\n\n" +
                                    kSetupSection);
}

TEST_F(RegistryTest, AFileThatDoesNotParseIsIgnoredOnLoadAndKeptBeforeTheSave) {
    const std::string handWritten = "REGEDIT4\n" + kSetupSection + "\"Speed\"=-3\n";
    WriteText(m_file, handWritten);
    {
        TRegistry registry;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(registry.OpenKey(kSetupKey, false));
        EXPECT_FALSE(registry.ValueExists("Speed"));
        const std::string report = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find(m_file.string() + ": line 3:"), std::string::npos) << report;
        // One newline means one report, though the file was met by two calls on the object.
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    }
    EXPECT_EQ(ReadText(m_file), handWritten) << "loading changed the file";
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"tiravo2.reg"});

    // Each pass needs a free name for its copy: the first takes .bad, and the second finds that
    // taken and goes on to .bad.2. The text differs by the appended name, so a copy that was
    // overwritten or mixed up would show.
    for (const char* copy : {"tiravo2.reg.bad", "tiravo2.reg.bad.2"}) {
        WriteText(m_file, handWritten + copy);
        TRegistry registry;
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(registry.OpenKey(kSetupKey, true));
        registry.WriteInteger("Speed", -3);
        const std::string report = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find(copy), std::string::npos) << report;
        EXPECT_EQ(ReadText(m_file.parent_path() / copy), handWritten + copy);
        // The new file starts from nothing. What could not be parsed lives on in the copy alone.
        EXPECT_EQ(ReadText(m_file), "REGEDIT4\n\n" + kSetupSection + "\"Speed\"=dword:fffffffd\n");
    }
    EXPECT_EQ(FolderEntries(),
              (std::vector<std::string>{"tiravo2.reg", "tiravo2.reg.bad", "tiravo2.reg.bad.2"}));
}

TEST_F(RegistryTest, ALinkedSettingsFileIsWrittenWhereItLies) {
    const fs::path real = m_config / "dotfiles" / "tiravo2.reg";
    WriteText(real, "REGEDIT4\n");
    // The folder has to be there before a link can be placed in it.
    fs::create_directories(m_file.parent_path());
    fs::create_symlink(real, m_file);
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kSetupKey, true));
    registry.WriteInteger("Length", 3);
    // A save that renamed its temporary over `m_file` would put a plain file in place of the link
    // and leave the target unchanged.
    EXPECT_TRUE(fs::is_symlink(m_file));
    EXPECT_EQ(ReadText(real), "REGEDIT4\n\n" + kSetupSection + "\"Length\"=dword:00000003\n");
}

// Runs `body` in a child process as an unprivileged user (root is dropped to
// nobody: root may write any file) and returns what it gives back; empty when
// the child cannot drop its privileges.
std::string AsUnprivilegedUser(const std::function<std::string()>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        std::string result;
        // The order matters: once the user id is dropped, the process no longer has the right to
        // change its groups. A process that is not root skips all three calls and runs as it is.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            result.clear();
        } else {
            // The prefix keeps a result from being empty even if `body` returns nothing, since
            // empty means that the body did not run.
            result = "ran:" + body();
        }
        // The child leaves through `_exit`, so it runs no exit handlers and never returns into the
        // test, where its `TearDown` would delete the folder the parent still uses.
        [[maybe_unused]] auto written = ::write(pipeFds[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string result;
    char buffer[256];
    ssize_t got;
    // Ends when the child's end of the pipe closes. The parent had to close its own copy of the
    // write end first, or this read would wait forever.
    while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        result.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
}

// Writable by the unprivileged user of `AsUnprivilegedUser`, or not.
void Grant(const fs::path& path, bool writable) {
    // As root the child becomes another user, so access is given or taken by changing the owner.
    // Otherwise the child is the same user as the parent, and the owner's write bit decides.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), writable ? kNobody : 0, writable ? kNobody : 0), 0);
    } else {
        fs::permissions(path, fs::perms::owner_write,
                        writable ? fs::perm_options::add : fs::perm_options::remove);
    }
}

// `fileWritable` has no effect when `fileExists` is false.
struct ReadOnly {
    const char* name;
    bool fileExists;
    bool fileWritable;
    bool folderWritable;
};

void PrintTo(const ReadOnly& c, std::ostream* os) { *os << c.name; }

class ReadOnlyTest : public RegistryTest, public ::testing::WithParamInterface<ReadOnly> {};

// The three cases must give one and the same result: with either the file or its folder closed to
// writing, even a readable file is not loaded.
TEST_P(ReadOnlyTest, LoadsNothingReportsNothingAndTheSaveFails) {
    const ReadOnly& c = GetParam();
    const std::string stored = "REGEDIT4\n" + kSetupSection + "\"Track mode\"=dword:00000000\n";
    fs::create_directories(m_file.parent_path());
    if (c.fileExists) {
        WriteText(m_file, stored);
        Grant(m_file, c.fileWritable);
    }
    // Has to follow the creation of the file, since a folder without write access takes no new
    // entries.
    Grant(m_file.parent_path(), c.folderWritable);

    // The objects are made inside the child, after the rights were dropped, so each access to the
    // file is made as the unprivileged user. The path reaches them through the inherited
    // environment.
    const std::string result = AsUnprivilegedUser([] {
        ::testing::internal::CaptureStderr();
        TRegistry load;
        std::string outcome = load.OpenKey(kSetupKey, false) ? "loaded" : "not loaded";
        TRegistry save;
        outcome += save.OpenKey(kSetupKey, true) ? ", opened" : ", not opened";
        // The key was not opened, so the write has no current key and must raise instead of losing
        // the value silently.
        outcome += ", " + ErrorOf([&] { save.WriteBool("Track mode", true); });
        return outcome + ", stderr: '" + ::testing::internal::GetCapturedStderr() + "'";
    });
    if (result.empty()) {
        GTEST_SKIP() << "cannot run a child as an unprivileged user here";
    }
    EXPECT_EQ(result,
              "ran:not loaded, not opened, Failed to set data for 'Track mode', stderr: ''");
    if (c.fileExists) {
        EXPECT_EQ(ReadText(m_file), stored);
    }
    // No copy and no temporary may appear, also where the folder would have allowed one.
    EXPECT_EQ(FolderEntries().size(), c.fileExists ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlyTest,
                         ::testing::Values(ReadOnly{"ReadOnlyFile", true, false, true},
                                           ReadOnly{"ReadOnlyFolderNoFile", false, false, false},
                                           ReadOnly{"ReadOnlyFolderWritableFile", true, true,
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the read-only cases: the same kind of child succeeds once it owns the folder,
// so their failures come from the missing access.
TEST_F(RegistryTest, TheSameFilesWriteAndReadForAnUnprivilegedOwner) {
    fs::create_directories(m_file.parent_path());
    Grant(m_file.parent_path(), true);
    const std::string result = AsUnprivilegedUser([] {
        TRegistry save;
        if (!save.OpenKey(kSetupKey, true)) return std::string("not opened");
        save.WriteInteger("Interval2", 9);
        // `save` still exists while `load` reads, so the value must reach the file within
        // `WriteInteger` and not at destruction.
        TRegistry load;
        return load.OpenKey(kSetupKey, false) ? std::to_string(load.ReadInteger("Interval2"))
                                              : std::string("not loaded");
    });
    if (result.empty()) {
        GTEST_SKIP() << "cannot run a child as an unprivileged user here";
    }
    EXPECT_EQ(result, "ran:9");
}

TEST_F(RegistryTest, AWriteToAFileMadeImmutableFailsAndLeavesItWhole) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can make a file immutable";
    }
    WriteText(m_file, "REGEDIT4\n" + kSetupSection + "\"Speed\"=dword:00000000\n");
    const std::string stored = ReadText(m_file);
    TRegistry registry;
    // The key is opened before the flag is set. In the other order the open itself would fail, as
    // `again` shows below, and the write would never be tried with a key current.
    ASSERT_TRUE(registry.OpenKey(kSetupKey, true));
    if (!SetImmutable(m_file, true)) {
        GTEST_SKIP() << "the file system of " << m_file << " has no immutable files (chattr +i)";
    }
    EXPECT_EQ(ErrorOf([&] { registry.WriteInteger("Speed", -2); }),
              "Failed to set data for 'Speed'");
    EXPECT_EQ(ReadText(m_file), stored);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"tiravo2.reg"}) << "a temporary was left";
    TRegistry again;
    EXPECT_FALSE(again.OpenKey(kSetupKey, false)) << "an immutable file gives no full access";
    SetImmutable(m_file, false);
}

// Reads one byte from `fd` within `seconds`; false when none came.
bool ReadByte(int fd, int seconds) {
    // A closed pipe also ends the wait, but then the read returns 0 and the result is false. So
    // the end of the writer is noticed at once, and 0 seconds only takes what is there already.
    pollfd wait{fd, POLLIN, 0};
    char byte;
    return ::poll(&wait, 1, seconds * 1000) == 1 && ::read(fd, &byte, 1) == 1;
}

// A kill -9 at any moment of a save leaves the old file or the new one whole,
// and every save that returned is in the file.
TEST_F(RegistryTest, KillDuringSavesAlwaysLeavesAFileThatParses) {
    // A large unknown section makes every save take a while.
    std::string padding = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Padding]\n";
    // About 47 KB in all, enough for a kill to fall within a write.
    for (int i = 0; i < 2000; ++i) padding += "\"P" + std::to_string(i) + "\"=hex:00,01,02,03\n";
    WriteText(m_file, padding);
    // The fixed seed repeats the same fractions in each run, though the real moment of a kill
    // still varies with the machine.
    std::mt19937 random(12345);
    // The rounds share one file, so each starts from whatever the last kill left, including stray
    // temporaries.
    for (int round = 0; round < 30; ++round) {
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(saved[0]);
            TRegistry registry;
            if (!registry.OpenKey(kSetupKey, true)) ::_exit(1);
            for (int i = 0;; ++i) {
                registry.WriteInteger("Counter", i);
                // The byte goes out after the save has returned, so the parent never counts a save
                // that was still under way.
                if (::write(saved[1], "s", 1) != 1) ::_exit(1); // save i has returned
            }
        }
        ::close(saved[1]);
        // Two saves give the time one takes; the kill comes at a random
        // moment of a later one.
        int returned = 0;
        const auto first = std::chrono::steady_clock::now();
        while (returned < 2 && ReadByte(saved[0], 30)) ++returned;
        const auto oneSave = std::chrono::steady_clock::now() - first;
        ASSERT_EQ(returned, 2) << "the writer stopped saving in round " << round;
        // Multiplies before dividing, so the integer fraction is not rounded to zero: 8000
        // microseconds with a draw of 250 give 2000.
        std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(oneSave) *
                                    (random() % 1000) / 1000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Tells the kill apart from the child's own `_exit(1)`. The pipe is drained after this,
        // when no more bytes can come, so `returned` becomes the full count.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself in round " << round;
        while (ReadByte(saved[0], 0)) ++returned;
        ::close(saved[0]);

        const auto parsed = registry::Parse(ReadText(m_file));
        // The message is evaluated only on failure, so taking the `ParseError` out of the variant
        // there cannot throw.
        ASSERT_TRUE(std::holds_alternative<registry::Document>(parsed))
            << "round " << round << ": " << std::get<registry::ParseError>(parsed).reason;
        const auto& document = std::get<registry::Document>(parsed);
        const auto* paddingSection =
            registry::FindSection(document, "HKEY_CURRENT_USER\\Software\\Padding");
        ASSERT_NE(paddingSection, nullptr);
        // P1999 is the last padding value, so finding it shows that the section was not cut short.
        EXPECT_NE(registry::FindValue(*paddingSection, "P1999"), nullptr) << "round " << round;
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(kSetupKey, false));
        // Counting starts at 0 in each round: with 5 bytes received, saves 0 to 4 have returned
        // and the file must hold at least 4. It may hold more, when a save was finished but its
        // byte not yet sent.
        EXPECT_GE(registry.ReadInteger("Counter"), returned - 1)
            << "a save that had returned is not in the file, round " << round;
    }
    // A killed save may leave its temporary behind, but a .bad copy would mean that some round
    // found a file it could not parse.
    for (const std::string& name : FolderEntries()) {
        EXPECT_TRUE(name == "tiravo2.reg" || name.starts_with(".tiravo2.reg.")) << name;
    }
}

} // namespace
} // namespace platform
