// The settings kept between runs: loaded when the main window is shown, saved
// when it closes, in a settings folder of each test's own.
#include "tests/support/AppFixture.h"
#include "tests/support/Files.h"

#include "platform/registry/Registry.h"
#include "quiz/QuizUnit.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The opening of a settings file in the registry export format: format line, blank line, then the
// key whose values follow. Tests compare whole files against it, so its line breaks count.
const std::string kHeader = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vostrel\\tiravo2\\Setup]\n";

/// `"Name"=dword:...` lines for "Name=value" pairs separated by blanks.
std::string Dwords(const std::string& pairs) {
    std::istringstream in(pairs);
    std::string pair;
    std::string lines;
    while (in >> pair) {
        // Each pair must contain '=': the number is what follows it, and std::stoi throws if there
        // is none.
        const auto equals = pair.find('=');
        std::string name = pair.substr(0, equals);
        // Pairs are split at blanks, so a blank inside a name is written as an underscore:
        // Track_mode becomes "Track mode".
        for (char& c : name) {
            if (c == '_') c = ' ';
        }
        char data[16];
        // The cast writes negative numbers as their 32-bit two's complement: -5 becomes fffffffb.
        // Eight digits and the closing null fit in the 16 bytes.
        std::snprintf(data, sizeof data, "%08x",
                      static_cast<unsigned>(std::stoi(pair.substr(equals + 1))));
        lines += "\"" + name + "\"=dword:" + data + "\n";
    }
    return lines;
}

/// What the settings file holds after the test: each stored value's number,
/// or its error, as "Name=value" pairs in the order asked.
std::string StoredValues(const std::vector<std::string>& names) {
    // A registry object of its own, so the answer comes from what was stored and not from the
    // controls.
    platform::TRegistry registry;
    if (!registry.OpenKey("\\Software\\Vostrel\\tiravo2\\Setup", false)) return "no key";
    std::string result;
    for (const std::string& name : names) {
        if (!result.empty()) result += ' ';
        std::string shown = name;
        // The reverse of the change in Dwords, so that results read like the pairs given there.
        for (char& c : shown) {
            if (c == ' ') c = '_';
        }
        // A value that is not there is told apart from one that cannot be read as a number, which
        // shows its error text below.
        if (!registry.ValueExists(name)) {
            result += shown + "=absent";
            continue;
        }
        try {
            result += shown + "=" + std::to_string(registry.ReadInteger(name));
        } catch (const platform::ERegistryException& error) {
            result += shown + "=" + error.what();
        }
    }
    return result;
}

// In the order in which a first save writes them to the file.
const std::vector<std::string> kNames = {"Track mode", "Speed",     "Length",    "Selection",
                                         "Language",   "Separator", "Interval1", "Interval2"};

// Joins the boxes shown so far into one string, empty if there were none, so a single comparison
// checks number, kind and text.
QString ErrorBoxes() {
    QStringList texts;
    for (const ShownBox& box : ShownBoxes()) {
        texts << (box.error ? QStringLiteral("error: ") : QStringLiteral("message: ")) + box.text;
    }
    return texts.join(QStringLiteral("; "));
}

/// The controls as a loaded setting leaves them.
std::string Controls() {
    // Puts the state into one line, so that a failed comparison shows every control at once. Flags
    // print as 0 or 1: "track 11" means that both the menu item and the popup item are checked.
    // The hint stands in quotes because it may be empty.
    std::ostringstream out;
    out << "track " << MainForm->trackmode->isChecked() << MainForm->trackmode1->isChecked()
        << ", quiz " << QuizForm->TrackBar1->Position() << " '"
        << QuizForm->TrackBar1->Hint().toStdString() << "' " << QuizForm->UpDown1->Position() << " "
        << QuizForm->RadioGroup1->ItemIndex() << ", language " << MainForm->ComboBox1->ItemIndex()
        << ", inverted " << InvertedMorse << ", separator " << SettingsForm->SeparatorItem()
        << ", pauses " << SettingsForm->Interval1() << " " << SettingsForm->Interval2()
        << " labels " << SettingsForm->Label2->text().toStdString() << " "
        << SettingsForm->Label4->text().toStdString();
    return out.str();
}

// One settings file, the state it must produce, and what a close must then leave stored. The last
// two can differ: a value that loading never reached stays as it was in the file, whatever its
// control shows.
struct LoadCase {
    const char* name;
    std::string stored;   // the values in the settings key; empty: no settings file
    std::string controls; // as Controls() gives them after loading
    const char* panel1;
    const char* error; // the error box after loading, if any
    std::string saved; // StoredValues(kNames) after a close
};

// Lets GoogleTest name the case in its messages in place of dumping the struct's bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class SettingsLoad : public AppTest, public ::testing::WithParamInterface<LoadCase> {
protected:
    // Supplies the file's content for the fixture to start with. A completely empty string means
    // no file at all, so the case of a key without known values has to store some other value.
    std::string StoredSettings() const override {
        return GetParam().stored.empty() ? std::string() : kHeader + GetParam().stored;
    }
};

TEST_P(SettingsLoad, AppliesWhatIsStoredAndSavesTheControlsAtTheClose) {
    const LoadCase& c = GetParam();
    // Loading is already over when the test body starts, so the state is checked straight away.
    EXPECT_EQ(Controls(), c.controls);
    EXPECT_EQ(Panel(1), QString::fromUtf8(c.panel1));
    EXPECT_EQ(ErrorBoxes(), QString::fromUtf8(c.error));
    EXPECT_TRUE(MainForm->isVisible()) << "the main window is shown all the same";

    // The close both saves and ends the program; the stored values are read back only after it.
    MainForm->Close();
    EXPECT_FALSE(MainForm->isVisible());
    EXPECT_TRUE(platform::Application().Terminated());
    EXPECT_EQ(StoredValues(kNames), c.saved);
}

// The controls when nothing has been loaded: tracking on, speed -5 with no hint, length 1, the
// item "space" and both pauses at 0.1 s. Cases whose settings change nothing expect exactly this.
const std::string kInitial =
    "track 11, quiz -5 '' 1 0, language 0, inverted 0, separator 3, pauses 1 1 labels 0.1 s 0.1 s";
// What a close stores from those initial controls.
const std::string kInitialSaved =
    "Track_mode=1 Speed=-5 Length=1 Selection=0 Language=0 Separator=3 Interval1=1 Interval2=1";

// Numbers out of range end at the control's limit, and the limit is what gets saved: Speed 7
// becomes 0, Interval2 25 becomes 10, Length 150 becomes 99. Length 65537 is 0x10001, whose low
// sixteen bits give 1. An index with no item, such as Language 2, ends as -1. After a stopped
// load, the value that failed is replaced from its control (Speed becomes -5), while later ones
// keep their stored number, as Length 7 does though its control shows 1, or stay absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLoad,
    ::testing::Values(
        LoadCase{"FirstRun", "", kInitial, "Separator is : space", "", kInitialSaved},
        LoadCase{"NoValuesInTheKey", "\"Other\"=dword:00000001\n", kInitial, "Separator is : space",
                 "", kInitialSaved},
        LoadCase{"EveryValue",
                 Dwords("Track_mode=0 Speed=-8 Length=12 Selection=2 Language=1 Separator=1 "
                        "Interval1=5 Interval2=10"),
                 "track 00, quiz -8 'Slow' 12 2, language 1, inverted 1, separator 1, pauses 5 10 "
                 "labels 0.5 s 1 s",
                 "Separator is : |", "",
                 "Track_mode=0 Speed=-8 Length=12 Selection=2 Language=1 Separator=1 Interval1=5 "
                 "Interval2=10"},
        // The initial position: the speed's change handler does not run.
        LoadCase{"SpeedAtItsInitialPositionGivesNoHint", Dwords("Speed=-5 Language=0 Separator=0"),
                 "track 11, quiz -5 '' 1 0, language 0, inverted 0, separator 0, pauses 1 1 labels "
                 "0.1 s 0.1 s",
                 "Separator is : /", "",
                 "Track_mode=1 Speed=-5 Length=1 Selection=0 Language=0 Separator=0 Interval1=1 "
                 "Interval2=1"},
        LoadCase{"TrackModeTwoCountsAsOn", Dwords("Track_mode=2 Separator=2"),
                 "track 11, quiz -5 '' 1 0, language 0, inverted 0, separator 2, pauses 1 1 labels "
                 "0.1 s 0.1 s",
                 "Separator is : \\", "",
                 "Track_mode=1 Speed=-5 Length=1 Selection=0 Language=0 Separator=2 Interval1=1 "
                 "Interval2=1"},
        LoadCase{"OutOfRangeValuesAreClampedByTheControls",
                 Dwords("Speed=7 Selection=5 Separator=9 Interval1=0 Interval2=25"),
                 "track 11, quiz 0 'Fastest' 1 2, language 0, inverted 0, separator 3, pauses 1 10 "
                 "labels 0.1 s 1 s",
                 "Separator is : space", "",
                 "Track_mode=1 Speed=0 Length=1 Selection=2 Language=0 Separator=3 Interval1=1 "
                 "Interval2=10"},
        LoadCase{"LengthIsItsLowSixteenBits", Dwords("Length=65537"), kInitial,
                 "Separator is : space", "", kInitialSaved},
        LoadCase{
            "LengthIsClampedByTheUpDown", Dwords("Length=150 Interval1=2"),
            "track 11, quiz -5 '' 99 0, language 0, inverted 0, separator 3, pauses 2 1 labels "
            "0.2 s 0.1 s",
            "Separator is : space", "",
            "Track_mode=1 Speed=-5 Length=99 Selection=0 Language=0 Separator=3 Interval1=2 "
            "Interval2=1"},
        LoadCase{
            "LanguageTwoLeavesNoVariantChosen", Dwords("Language=2"),
            "track 11, quiz -5 '' 1 0, language -1, inverted 0, separator 3, pauses 1 1 labels "
            "0.1 s 0.1 s",
            "Separator is : space", "",
            "Track_mode=1 Speed=-5 Length=1 Selection=0 Language=-1 Separator=3 Interval1=1 "
            "Interval2=1"},
        // Every value is applied, but the separator has no caption.
        LoadCase{
            "IndexesBelowMinusOneChooseNoItem", Dwords("Selection=-5 Separator=-5 Interval1=3"),
            "track 11, quiz -5 '' 1 -1, language 0, inverted 0, separator -1, pauses 3 1 labels "
            "0.3 s 0.1 s",
            "", "error: List index out of bounds (-1)",
            "Track_mode=1 Speed=-5 Length=1 Selection=-1 Language=0 Separator=-1 Interval1=3 "
            "Interval2=1"},
        // A text of one character fits in four bytes; one of ten does not.
        // Loading stops there; what it never reached is kept at the save.
        LoadCase{"ShortTextStopsTheLoad",
                 Dwords("Track_mode=0") + "\"Speed\"=\"a\"\n" +
                     Dwords("Length=7 Selection=1 Language=1 Separator=1 Interval1=5 Interval2=7"),
                 "track 00, quiz -5 '' 1 0, language 0, inverted 0, separator 3, pauses 1 1 labels "
                 "0.1 s 0.1 s",
                 "", "error: Invalid data type for 'Speed'",
                 "Track_mode=0 Speed=-5 Length=7 Selection=1 Language=1 Separator=1 Interval1=5 "
                 "Interval2=7"},
        LoadCase{"LongTextStopsTheLoad",
                 Dwords("Track_mode=0") + "\"Speed\"=\"abcdefghij\"\n" + Dwords("Interval2=7"),
                 "track 00, quiz -5 '' 1 0, language 0, inverted 0, separator 3, pauses 1 1 labels "
                 "0.1 s 0.1 s",
                 "", "error: Failed to get data for 'Speed'",
                 "Track_mode=0 Speed=-5 Length=absent Selection=absent Language=absent "
                 "Separator=absent Interval1=absent Interval2=7"}),
    [](const auto& info) { return std::string(info.param.name); });

using SettingsSave = AppTest;

TEST_F(SettingsSave, FirstRunWritesEveryValueInTheirOrder) {
    MainForm->Close();
    // Compares the whole file, so a change of order or an extra value fails as well.
    EXPECT_EQ(ReadText(SettingsFile()),
              kHeader + Dwords("Track_mode=1 Speed=-5 Length=1 Selection=0 Language=0 Separator=3 "
                               "Interval1=1 Interval2=1"));
}

TEST_F(SettingsSave, TheUsersChoicesAreWhatIsSavedAndLoadedNextTime) {
    // Tracking starts switched on, so this one click turns it off.
    MainForm->trackmodeClick();
    MainForm->ComboBox1->SetItemIndex(1);
    MainForm->ComboBox1Change();
    SettingsForm->SetSeparatorItem(0);
    SettingsForm->SetInterval2(4);
    QuizForm->TrackBar1->SetPosition(-2);
    QuizForm->UpDown1->SetPosition(7);
    QuizForm->RadioGroup1->SetItemIndex(1);
    MainForm->Close();
    EXPECT_EQ(StoredValues(kNames), "Track_mode=0 Speed=-2 Length=7 Selection=1 Language=1 "
                                    "Separator=0 Interval1=1 Interval2=4");

    // The next run: the main window shown again loads them.
    platform::Application().Reset();
    // The close above left the application terminated and its main form has to be set again after
    // the reset, before the window is shown anew.
    platform::Application().SetMainForm(MainForm);
    // From here every control goes back to its initial state by hand, so that what appears after
    // the window is shown can only come from the file.
    MainForm->trackmodeClick();
    MainForm->ComboBox1->SetItemIndex(0);
    // Reset on its own: setting the index alone is not relied on to change it, just as
    // ComboBox1Change is called explicitly above.
    InvertedMorse = false;
    SettingsForm->SetSeparatorItem(3);
    SettingsForm->SetInterval2(1);
    QuizForm->TrackBar1->SetPosition(-5);
    // Cleared after the slider is moved, because a change of position sets a hint.
    QuizForm->TrackBar1->SetHint(QString());
    QuizForm->UpDown1->SetPosition(1);
    QuizForm->RadioGroup1->SetItemIndex(0);
    // Stops the test if a control was left out of the reset, since the comparison after loading
    // would then prove less.
    ASSERT_EQ(Controls(), kInitial);
    MainForm->SetVisible(true);
    EXPECT_EQ(
        Controls(),
        "track 00, quiz -2 'Fast' 7 1, language 1, inverted 1, separator 0, pauses 1 4 labels "
        "0.1 s 0.4 s");
    EXPECT_EQ(Panel(1), QStringLiteral("Separator is : /"));
    MainForm->CleanScreen->SetText("e");
    MainForm->TranslateClick();
    // Shows that the loaded settings also govern translation: the dot of "e" is inverted to a
    // dash, and the separator is '/'.
    EXPECT_EQ(MainForm->DirtyScreen->Text(), "-//");
}

// Starts from a file whose first value, Track mode, is text, so loading stops before it reaches
// the others. "Mine" is a value the program has no control for.
class StoppedLoad : public AppTest {
protected:
    std::string StoredSettings() const override {
        return kHeader + "\"Track mode\"=\"a\"\n" +
               Dwords("Language=1 Separator=1 Interval1=5 Interval2=7") + "\"Mine\"=hex:01\n";
    }
};

TEST_F(StoppedLoad, AValueNeverLoadedIsWrittenOnlyWhenTheUserChangedItsControl) {
    EXPECT_EQ(ErrorBoxes(), QStringLiteral("error: Invalid data type for 'Track mode'"));
    // Never loaded but changed by the user, so 9 replaces the stored 5.
    SettingsForm->SetInterval1(9);
    SettingsForm->SetSeparatorItem(2);
    SettingsForm->SetSeparatorItem(3); // and back: unchanged
    MainForm->Close();
    // Track mode, whose reading failed, gets its control's 1. Separator keeps the stored 1
    // although its control shows 3, and Interval2 keeps 7. Speed, Length and Selection were
    // neither stored nor changed and are not added. The unknown value survives unaltered.
    EXPECT_EQ(ReadText(SettingsFile()),
              kHeader + Dwords("Track_mode=1 Language=1 Separator=1 Interval1=9 Interval2=7") +
                  "\"Mine\"=hex:01\n");
}

class CloseBeforeLoad : public AppTest {
protected:
    // With the splash on, the main window has not yet loaded its settings when the test begins.
    bool SkipsSplash() const override { return false; }
    std::string StoredSettings() const override {
        return kHeader + Dwords("Track_mode=0 Language=1 Separator=0 Interval1=5 Interval2=7");
    }
};

TEST_F(CloseBeforeLoad, WritesNothingOverValuesItNeverRead) {
    const std::string stored = ReadText(SettingsFile());
    MainForm->Close(); // the task bar's Close during the splash
    EXPECT_TRUE(platform::Application().Terminated());
    // The controls still hold initial values at this point; saving them would have replaced all
    // five stored ones, so the file has to be the same to the letter.
    EXPECT_EQ(ReadText(SettingsFile()), stored);
    EXPECT_EQ(ErrorBoxes(), QString());
}

TEST_F(SettingsSave, AFileThatDoesNotParseIsKeptAsBadAndReplaced) {
    // The number lacks its "dword:" prefix, which makes the line invalid in this format.
    const std::string handWritten = kHeader + "\"Track mode\"=0\n";
    WriteText(SettingsFile(), handWritten);
    // The fixture has already loaded once, before this file was written; hiding the window and
    // showing it again makes it load a second time.
    MainForm->SetVisible(false);
    ::testing::internal::CaptureStderr();
    MainForm->SetVisible(true);
    const std::string report = ::testing::internal::GetCapturedStderr();
    // The report on stderr has to name the file concerned.
    EXPECT_NE(report.find(SettingsFile().string()), std::string::npos) << report;
    EXPECT_EQ(ErrorBoxes(), QString()) << "nothing is reported on screen";
    EXPECT_EQ(Panel(1), QStringLiteral("Separator is : space"));

    ::testing::internal::CaptureStderr();
    MainForm->Close();
    ::testing::internal::GetCapturedStderr();
    // += appends to the path without a slash, giving the settings file's own name with ".bad" at
    // its end.
    EXPECT_EQ(ReadText(fs::path(SettingsFile()) += ".bad"), handWritten);
    // The replacement holds the controls' values, here the initial ones, since nothing could be
    // loaded.
    EXPECT_EQ(StoredValues(kNames), kInitialSaved);
}

// The settings folder cannot be made: a file has its name. Root cannot write
// there either.
class UnwritableStore : public AppTest {
protected:
    // The obstacle is placed after the base SetUp, so the start itself is undisturbed and it is
    // the save that meets it.
    void SetUp() override {
        AppTest::SetUp();
        // Two levels above the settings file, under the name its folder would have.
        WriteText(SettingsFile().parent_path().parent_path() / "Vostrel", "not a folder");
    }
};

TEST_F(UnwritableStore, AFailedSaveShowsTheErrorAndKeepsTheWindowOpen) {
    // The second attempt shows that a failed save leaves nothing behind that would let the next
    // exit skip saving.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ClearBoxes();
        MainForm->Exit1Click();
        EXPECT_EQ(ErrorBoxes(), QStringLiteral("error: Failed to set data for 'Track mode'"));
        EXPECT_TRUE(MainForm->isVisible());
        EXPECT_FALSE(platform::Application().Terminated());
    }
    // Removes the obstacle, a plain file at the folder's path; the next exit can then make the
    // folder and save.
    fs::remove(SettingsFile().parent_path());
    ClearBoxes();
    MainForm->Exit1Click();
    EXPECT_EQ(ErrorBoxes(), QString());
    EXPECT_TRUE(platform::Application().Terminated());
    EXPECT_EQ(StoredValues(kNames), kInitialSaved);
}

TEST_F(UnwritableStore, ATerminationSignalEndsTheProgramAndTheFailureGoesToStderr) {
    // Sets up the handling of signals. Without it SIGTERM would take its default action and kill
    // the test process.
    platform::Application().Initialize();
    ::testing::internal::CaptureStderr();
    std::raise(SIGTERM);
    // The signal is acted on from the event loop, which qWait runs. The loop ends as soon as the
    // program has terminated and gives up after 100 waits of 10 ms, about one second.
    for (int i = 0; i < 100 && !platform::Application().Terminated(); ++i) {
        QTest::qWait(10);
    }
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(platform::Application().Terminated());
    // Unlike Exit, which keeps the window open when saving fails, a termination signal closes it
    // all the same.
    EXPECT_FALSE(MainForm->isVisible());
    // The failure must not raise a box, which would wait for an answer while the program is being
    // ended.
    EXPECT_EQ(ErrorBoxes(), QString());
    EXPECT_NE(report.find("Failed to set data for 'Track mode'"), std::string::npos) << report;
}

TEST_F(SettingsSave, AReadOnlyFileLoadsNothingReportsNothingAndTheSaveFails) {
    const std::string stored = kHeader + Dwords("Separator=1 Interval1=5");
    WriteText(SettingsFile(), stored);
    // Permission bits do not stop root from writing, so root sets the immutable attribute and
    // other users set mode 0444. Either branch is true when its call failed, and the test is then
    // skipped.
    if (::geteuid() == 0 ? !SetImmutable(SettingsFile(), true)
                         : ::chmod(SettingsFile().c_str(), 0444) != 0) {
        GTEST_SKIP() << "the file system of " << SettingsFile()
                     << " cannot make a file read-only for root (chattr +i)";
    }
    // Shown again so that the file written above, and now read-only, is the one being loaded.
    MainForm->SetVisible(false);
    MainForm->SetVisible(true);
    EXPECT_EQ(ErrorBoxes(), QString());
    // The stored Separator 1 and Interval1 5 are not applied: the controls stay at 3 and 1.
    EXPECT_EQ(Controls(), kInitial);
    EXPECT_EQ(Panel(1), QStringLiteral("Separator is : space"));

    MainForm->Exit1Click();
    // The error names the first value in the saving order.
    EXPECT_EQ(ErrorBoxes(), QStringLiteral("error: Failed to set data for 'Track mode'"));
    EXPECT_TRUE(MainForm->isVisible());
    // An immutable file cannot be deleted, even by root, so the attribute has to come off before
    // the test's folder is cleaned up. Nothing above this point asserts, so the line is reached
    // even after a failed check.
    SetImmutable(SettingsFile(), false);
    // The failed save has left the file's content as it was.
    EXPECT_EQ(ReadText(SettingsFile()), stored);
}

} // namespace
