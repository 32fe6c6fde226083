// The real varnolet binary driven as other programs drive it: a scripted session over both
// scenes, bad options, --help and --version (and the manual page naming the same options), bad
// commands, persistence of the settings file, and the login token never in the output.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The status stays -1 when the program did not exit by itself, for example when a signal ended it.
// A status of 127 means that it could not be started at all.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<json> lines; // stdout, one JSON object per line
};

// Reads in binary, so that pictures and settings can be compared byte for byte. A file that cannot
// be opened gives an empty string instead of an error, so a caller that needs the file has to
// check for that.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Each test gets a fixture and a temporary folder of its own. Runs within one test share that
// folder, so a settings file left by one run is read by the next.
class BinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "varnolet-binary-XXXXXX").string();
        // mkdtemp replaces the six X in the string itself, so the pattern has to be a changeable
        // string, and root can be taken from it only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // Only the path is set here. No file exists there until a test or the program writes one,
        // so a plain run starts without saved settings.
        prefs = root / "prefs.json";
    }
    void TearDown() override {
        // With an error code the removal reports failure instead of throwing out of the tear-down.
        std::error_code error;
        fs::remove_all(root, error);
    }

    // Runs the binary with these arguments and this standard input, no shell in between. Its
    // standard output is read as JSON lines unless `json_lines` is false.
    Outcome run(std::vector<std::string> arguments, const std::string& input,
                bool json_lines = true) {
        // The three streams go through files instead of pipes, so the program cannot block on a
        // full pipe while this process waits for it to end.
        const fs::path in_path = root / "stdin";
        const fs::path out_path = root / "stdout";
        const fs::path err_path = root / "stderr";
        // The unnamed stream is closed at the end of this statement, so the whole input is on disk
        // before the child opens it.
        std::ofstream(in_path, std::ios::binary) << input;
        arguments.insert(arguments.begin(), VARNOLET_BINARY);
        // These pointers lead into the strings of `arguments`, so that list must not change from
        // here until execv has used it. The closing null is what execv needs to find the end.
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        // Everything that needs memory is built before the fork, and the child only rearranges its
        // streams and environment before it becomes the program. If execv fails, _exit leaves
        // without running this process's exit handlers or flushing its copied buffers.
        const pid_t child = ::fork();
        if (child == 0) {
            const int in = ::open(in_path.c_str(), O_RDONLY);
            // Truncation matters because the runs of a test reuse these names: a short output
            // would otherwise end with the tail of a longer earlier one.
            const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(in, 0);
            ::dup2(out, 1);
            ::dup2(err, 2);
            // Set in the child, the limit leaves the test process free to write. Both the limit
            // and the ignored signal are kept across execv, so they reach the program. The limit
            // holds for the redirected output files too.
            if (file_size_limit > 0) {
                // Writes beyond the limit fail (EFBIG) as on a full disk, instead of a signal.
                const rlimit limit{file_size_limit, file_size_limit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                ::signal(SIGXFSZ, SIG_IGN);
            }
            // Keep the user's real preferences out of reach whatever the arguments say.
            ::setenv("XDG_DATA_HOME", root.c_str(), 1);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        Outcome outcome;
        int status = 0;
        ::waitpid(child, &status, 0);
        // The exit code is defined only for a normal exit, so the other endings are mapped to -1,
        // which no exit code can equal.
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = read_file(out_path);
        outcome.err = read_file(err_path);
        // For plain text such as the help, the reader gets an empty string, the loop does not run
        // and `lines` stays empty.
        std::istringstream reader(json_lines ? outcome.out : std::string());
        for (std::string line; std::getline(reader, line);) {
            // The false turns exceptions off, so a line that is not JSON comes back as a discarded
            // value. It fails the test with its text but is still stored, which keeps the indices
            // in step with the output.
            json parsed = json::parse(line, nullptr, false);
            EXPECT_FALSE(parsed.is_discarded()) << line;
            outcome.lines.push_back(std::move(parsed));
        }
        return outcome;
    }
    // The fixed seed makes runs repeatable, and the settings path keeps them inside the test's
    // folder. Further options go behind these.
    std::vector<std::string> headless(std::vector<std::string> more = {}) {
        std::vector<std::string> arguments{"--headless", "--seed", "11", "--prefs", prefs.string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }

    // Besides holding the test's files, this folder is given to the program as XDG_DATA_HOME in
    // each run.
    fs::path root;
    fs::path prefs;
    // For the next runs, when not 0: the largest file the program may write, in bytes.
    rlim_t file_size_limit = 0;
};

TEST_F(BinaryTest, ScriptedSessionReportsTheStateWithEveryKey) {
    const Outcome outcome =
        run(headless(), "# a session\nstate\n\nframes 30\nstate\nseconds 1\nstate\nquit\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The comment line, the blank line and the time commands print nothing, so the three lines are
    // the answers to the three state commands.
    ASSERT_EQ(outcome.lines.size(), 3U) << outcome.out;
    for (const json& state : outcome.lines) {
        for (const char* key : {"frame", "time", "timeScale", "scene", "screen", "visible",
                                "colorText", "sound", "music", "match", "events"}) {
            EXPECT_TRUE(state.contains(key)) << key;
        }
        EXPECT_EQ(state["scene"], "Corvellin");
        EXPECT_TRUE(state["visible"].is_array());
        EXPECT_TRUE(state["events"].is_array());
        EXPECT_TRUE(state["sound"].contains("soundtoken"));
        EXPECT_TRUE(state["sound"].contains("musictoken"));
    }
    EXPECT_EQ(outcome.lines[0]["frame"], 0);
    EXPECT_EQ(outcome.lines[1]["frame"], 30);
    EXPECT_NEAR(outcome.lines[1]["time"].get<double>(), 0.5, 1e-6);
    // At the default step of 1/60 s, one second is 60 frames: 30 + 60 = 90 frames, and 90 / 60 =
    // 1.5 s.
    EXPECT_EQ(outcome.lines[2]["frame"], 90);
    EXPECT_NEAR(outcome.lines[2]["time"].get<double>(), 1.5, 1e-6);
    // The scene load is reported once, in the first state.
    const auto scene_events = [](const json& state) {
        // The count compares whole JSON objects, so an event with a further key beside the scene
        // would not match.
        return std::count(state["events"].begin(), state["events"].end(),
                          json{{"scene", "Corvellin"}});
    };
    EXPECT_EQ(scene_events(outcome.lines[0]), 1);
    EXPECT_EQ(scene_events(outcome.lines[1]) + scene_events(outcome.lines[2]), 0);
}

TEST_F(BinaryTest, OpensTheSnakesSceneAndUsesTheScreenAndFrameOptions) {
    const Outcome outcome = run(
        headless({"--scene", "1", "--dt", "0.25", "--screen", "1081x1920", "--ad-latency", "-1"}),
        "frames 4\nstate\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    ASSERT_EQ(outcome.lines.size(), 1U);
    EXPECT_EQ(outcome.lines[0]["scene"], "s&i");
    // Four frames of 0.25 s make 1.0 s, which shows that --dt replaced the default step. The
    // script has no quit, so the end of the input ends this run.
    EXPECT_NEAR(outcome.lines[0]["time"].get<double>(), 1.0, 1e-9);
}

TEST_F(BinaryTest, BadOptionsExitTwoWithOneLine) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--headless", "--scene", "7"},
                                               {"--headless", "--seed"},
                                               {"--headless", "--dt", "0"},
                                               {"--headless", "--dt", "1e-17"},
                                               {"--headless", "--dt", "0.00000099"},
                                               {"--headless", "--screen", "wide"},
                                               {"--headless", "--ad-latency", "x"},
                                               {"--headless", "--loud"},
                                               // The window's, refused before any window opens.
                                               {"--pace", "0"},
                                               {"--pace", "51"},
                                               {"--idle-report", ""},
                                               {"--idle-report", "/nonexistent/folder/report"}}) {
        // The state command is bait: had the driver started, it would have printed a line. Empty
        // output therefore shows that the options were refused before a command was read.
        const Outcome outcome = run(arguments, "state\n");
        EXPECT_EQ(outcome.status, 2) << arguments.back();
        EXPECT_TRUE(outcome.out.empty());
        ASSERT_FALSE(outcome.err.empty());
        // One line break means one line of complaint, without a usage text behind it.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

TEST_F(BinaryTest, HelpAndVersionAnswerInEveryModeWithStatusZero) {
    // Help and version need status 0 and nothing on standard error, while a bad option needs
    // status 2 and nothing on standard output.
    enum class Answer { help, version, bad_option };
    struct Case {
        std::vector<std::string> arguments;
        Answer answer;
    };
    const Case cases[] = {
        {{"--help"}, Answer::help},
        {{"--version"}, Answer::version},
        {{"--scene", "1", "--stats", "--help"}, Answer::help},
        {{"--headless", "--help"}, Answer::help},
        {{"--help", "--headless"}, Answer::help},
        {{"--headless", "--seed=3", "--version"}, Answer::version},
        {{"simulate", "--help"}, Answer::help},
        {{"simulate", "--game", "ludo", "--version"}, Answer::version},
        // The first of the two wins.
        {{"--version", "--help"}, Answer::version},
        // What comes before them is still checked.
        {{"--headless", "--seed", "x", "--help"}, Answer::bad_option},
        {{"--scene", "9", "--version"}, Answer::bad_option},
        {{"simulate", "--seats", "5", "--help"}, Answer::bad_option},
        // As the value of an option it is that value, and the bad option after it counts.
        {{"--headless", "--prefs", "--help", "--dt", "0"}, Answer::bad_option},
    };
    // regex_match has to cover the whole output, so extra text fails it. At least one dot is
    // needed: "varnolet 1.2" with its line break matches, "varnolet 1" does not.
    const std::regex version(R"(varnolet [0-9]+(\.[0-9]+)+\n)");
    for (const Case& c : cases) {
        const Outcome outcome = run(c.arguments, "state\n", false);
        // The first and last arguments name the failing case in a message, since the loop itself
        // gives no hint which row it is on.
        const std::string line = c.arguments.front() + " ... " + c.arguments.back();
        switch (c.answer) {
        case Answer::help:
            EXPECT_EQ(outcome.status, 0) << line;
            EXPECT_TRUE(outcome.out.starts_with("usage: varnolet")) << line;
            EXPECT_TRUE(outcome.err.empty()) << line << ": " << outcome.err;
            break;
        case Answer::version:
            EXPECT_EQ(outcome.status, 0) << line;
            EXPECT_TRUE(std::regex_match(outcome.out, version)) << line << ": " << outcome.out;
            EXPECT_TRUE(outcome.err.empty()) << line << ": " << outcome.err;
            break;
        case Answer::bad_option:
            EXPECT_EQ(outcome.status, 2) << line;
            EXPECT_TRUE(outcome.out.empty()) << line << ": " << outcome.out;
            break;
        }
    }
}

TEST_F(BinaryTest, TheManualPageAndTheHelpNameTheSameOptions) {
    const Outcome outcome = run({"--help"}, "", false);
    ASSERT_EQ(outcome.status, 0);
    const std::string manual =
        read_file(fs::path(VARNOLET_SOURCE_DIR) / "desktop" / "varnolet.6.in");
    // read_file gives an empty string for a missing page, so this check tells a wrong path apart
    // from a page that names no options.
    ASSERT_FALSE(manual.empty());
    // The page writes each hyphen of an option as \-.
    const auto options = [](const std::string& text, const std::regex& pattern) {
        // A set drops repeats, so it does not matter how often or in which order a text names an
        // option.
        std::set<std::string> found;
        for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern);
             match != std::sregex_iterator(); ++match) {
            // Turns the page's \-\-ad\-latency into --ad-latency. The help text has no backslashes
            // before its hyphens, so there the replacement changes nothing and one function serves
            // both texts.
            found.insert(std::regex_replace(match->str(), std::regex(R"(\\-)"), "-"));
        }
        return found;
    };
    // A match stops at the first character that is neither a lower-case letter nor a hyphen, so
    // "--dt 0.05" gives "--dt".
    const std::set<std::string> in_help = options(outcome.out, std::regex("--[a-z][a-z-]*"));
    const std::set<std::string> in_manual =
        options(manual, std::regex(R"(\\-\\-[a-z]([a-z]|\\-)*)"));
    // Without a lower bound, two empty sets would compare equal and the test would pass even if
    // neither pattern found anything. An option added to one text alone fails the comparison
    // below.
    EXPECT_GE(in_help.size(), 16U);
    EXPECT_EQ(in_help, in_manual);
}

TEST_F(BinaryTest, BadCommandsAnswerAnErrorAndTheDriverGoesOn) {
    const Outcome outcome =
        run(headless(), "fly\nframes\nframes -2\ntouch 5\npress NoSuchHandler 1\n"
                        "tap token 9 9\nrand\nrand 1 x\nstate please\nframes 2\n"
                        "state\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // Nine commands are refused with a line each, "frames 2" prints nothing, and the last state
    // gives the tenth line.
    ASSERT_EQ(outcome.lines.size(), 10U) << outcome.out;
    for (std::size_t i = 0; i < 9; ++i) {
        ASSERT_TRUE(outcome.lines[i].contains("error")) << outcome.lines[i];
        EXPECT_TRUE(outcome.lines[i]["error"].is_string());
        // An error answer holds the one key and no part of a state, so a reader can tell the two
        // kinds of line apart.
        EXPECT_EQ(outcome.lines[i].size(), 1U);
    }
    EXPECT_EQ(outcome.lines[9]["frame"], 2); // no failed command ran a frame
}

// A share in a match holds it while the player is away in the share sheet, the driver's too; the
// focus lost and back again, the match goes on as it was and the next roll walks.
TEST_F(BinaryTest, AShareHoldsTheMatchUntilTheAppHasTheFocusAgain) {
    const Outcome outcome = run(headless({"--scene", "1"}),
                                "frames 60\npress PlayClick\nseconds 1\npress playOffline\n"
                                "seconds 1\npress onPlayerNo 2\nseconds 1\npress onSelectColor 0\n"
                                "seconds 1\npress OnShareClick\nseconds 1\nstate\nfocus lost\n"
                                "seconds 2\nstate\nfocus back\nstate\nfocus nowhere\n"
                                "rand 2\nkey space\nseconds 4\nstate\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The focus commands print nothing when they are accepted. The five lines are the states after
    // the share, while away and after the return, then the error for "focus nowhere", then the
    // final state.
    ASSERT_EQ(outcome.lines.size(), 5U) << outcome.out;
    const json& shared = outcome.lines[0];
    const json& away = outcome.lines[1];
    // The time already stands still after the share itself, before the script reports that the
    // focus is lost.
    EXPECT_EQ(shared["timeScale"], 0);
    EXPECT_EQ(away["timeScale"], 0);
    // Two seconds were asked for between these states. Comparing the whole match object catches a
    // change in any of its fields, not just in the squares.
    EXPECT_EQ(away["match"], shared["match"]);
    EXPECT_EQ(outcome.lines[2]["timeScale"], 1);
    EXPECT_EQ(outcome.lines[3], json::parse(R"({"error": "focus: expected lost or back"})"));
    // "rand 2" fixes the draw that the roll from the space key makes, so seat 0 has to stand on
    // square 2 once the four seconds have passed.
    EXPECT_EQ(outcome.lines[4]["match"]["seats"][0]["square"], 2) << outcome.lines[4];
    EXPECT_EQ(outcome.lines[4]["match"]["caption"], "Red turn");
}

TEST_F(BinaryTest, EndOfInputEndsWithStatusZero) {
    // The last command has neither a line break nor a quit behind it. It must still be accepted,
    // and as "frames" prints nothing, the output stays empty.
    const Outcome outcome = run(headless(), "frames 1");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(outcome.out.empty());
}

TEST_F(BinaryTest, SettingsComeFromThePrefsFileAndTheTokenNeverShows) {
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // program starts.
    std::ofstream(prefs)
        << R"({"ints": {"soundtoken": 1, "musictoken": 2}, "strings": {"fbtoken": "TOKEN-SECRET-5"}})";
    const Outcome outcome = run(headless(), "state\nframes 5\nstate\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    ASSERT_EQ(outcome.lines.size(), 2U);
    // The stored values differ from each other and from 0, so swapped keys or fallen-back defaults
    // would show.
    EXPECT_EQ(outcome.lines[0]["sound"], (json{{"soundtoken", 1}, {"musictoken", 2}}));
    EXPECT_EQ(outcome.out.find("TOKEN-SECRET-5"), std::string::npos);
    // Standard error is searched as well, since a message there would expose the token just as
    // much.
    EXPECT_EQ(outcome.err.find("TOKEN-SECRET-5"), std::string::npos);
}

// The language: English whatever the machine's locale, --lang for another, the choice on the
// settings panel put in force and remembered beside the three switches, which keep their keys.
TEST_F(BinaryTest, TheLanguageIsEnglishUnlessAskedAndTheChoiceIsRemembered) {
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    ::setenv("LANGUAGE", "fr", 1);
    // The variables set above reach the program because a forked child inherits this process's
    // environment. The token and the switch are stored first so that the save further down has
    // something it could lose.
    std::ofstream(prefs) << R"({"ints": {"soundtoken": 1}, "strings": {"fbtoken": "T-9"}})";
    // The state command comes last, so the last line of each run is the one to read.
    const std::string menus = "press PlayClick\npress playOffline\nframes 20\npress onPlayerNo 3\n"
                              "state\n";
    Outcome english = run(headless(), menus);
    ASSERT_EQ(english.status, 0) << english.err;
    EXPECT_EQ(english.lines.back()["language"], "en");
    EXPECT_EQ(english.lines.back()["colorText"], "Choose player 1 pick color");

    Outcome hindi = run(headless({"--lang", "hi"}), menus);
    ASSERT_EQ(hindi.status, 0) << hindi.err;
    EXPECT_EQ(hindi.lines.back()["language"], "hi");
    EXPECT_EQ(hindi.lines.back()["colorText"], "खिलाड़ी 1, अपना रंग चुनें");

    const Outcome chosen = run(headless(), "press OnClicksetting\npress OnClicklanguage\n"
                                           "press onSelectLanguage 6\nstate\n");
    ASSERT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_EQ(chosen.lines.back()["language"], "ar");
    // The file is read after the program has ended. If the save left something that is not JSON,
    // parse throws and the test fails.
    const json saved = json::parse(read_file(prefs));
    EXPECT_EQ(saved["strings"]["language"], "ar");
    // Saving the language must keep the other entries, including ones this session did not touch,
    // instead of writing a file with the language alone.
    EXPECT_EQ(saved["strings"]["fbtoken"], "T-9");
    EXPECT_EQ(saved["ints"]["soundtoken"], 1);
    // The driver starts in English all the same.
    EXPECT_EQ(run(headless(), "state\n").lines.back()["language"], "en");
    ::unsetenv("LANG");
    ::unsetenv("LANGUAGE");
}

TEST_F(BinaryTest, CorruptPrefsFileStartsNormally) {
    std::ofstream(prefs) << "{{{ not json";
    const Outcome outcome = run(headless(), "frames 2\nstate\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    ASSERT_EQ(outcome.lines.size(), 1U);
    // A file that cannot be parsed counts as no settings, so both switches read 0 and the session
    // still ends with status 0.
    EXPECT_EQ(outcome.lines[0]["sound"], (json{{"soundtoken", 0}, {"musictoken", 0}}));
    EXPECT_EQ(read_file(prefs), "{{{ not json"); // untouched until a setting is written
}

TEST_F(BinaryTest, SecondsAreBoundedInFramesAsFramesAre) {
    // At the smallest step, 11 s would take 11 million frames.
    const Outcome outcome =
        run(headless({"--dt", "0.000001"}), "seconds 11\nseconds 0.001\nstate\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    ASSERT_EQ(outcome.lines.size(), 2U) << outcome.out;
    // 11 s / 0.000001 s is 11,000,000 frames, above the limit of 10,000,000 that the message
    // names.
    ASSERT_TRUE(outcome.lines[0].contains("error"));
    EXPECT_NE(outcome.lines[0]["error"].get<std::string>().find("10000000 frames"),
              std::string::npos);
    // 0.001 s / 0.000001 s is 1000 frames. The count is exactly that, so the refused command did
    // not run a part of its frames first.
    EXPECT_EQ(outcome.lines[1]["frame"], 1000);
}

// The first eight bytes are the PNG signature. None of them is zero, so the plain string literal
// compares in full. The size bound rules out a file that stops soon after its header.
bool is_png(const std::string& bytes) {
    return bytes.starts_with("\x89PNG\r\n\x1a\n") && bytes.size() > 1000;
}

TEST_F(BinaryTest, ScreenshotReplacesItsFileWholeOrReportsTheFailure) {
    const fs::path shot = root / "shot.png";
    // An existing file makes the first screenshot a replacement, not a creation.
    std::ofstream(shot) << "old picture";
    const Outcome written = run(headless(), "screenshot " + shot.string() + "\n");
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_TRUE(written.lines.empty()) << written.out;
    // Kept as the reference: its size sets the limit for the cut run, and its bytes must still be
    // in the file after that run has failed.
    const std::string picture = read_file(shot);
    EXPECT_TRUE(is_png(picture));

    // A device that takes no data: as root, one of the test's own, so that a driver that did
    // replace it would not break the system's (others cannot replace anything in /dev).
    const fs::path own_full = root / "full";
    // Creating a device node needs privileges, so for an ordinary user mknod fails and the
    // system's /dev/full is used. The numbers 1 and 7 name that same device on Linux.
    const fs::path full_device =
        ::mknod(own_full.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0 ? own_full : "/dev/full";
    const Outcome full = run(headless(), "screenshot " + full_device.string() + "\n");
    ASSERT_EQ(full.lines.size(), 1U) << full.out;
    EXPECT_TRUE(full.lines[0].contains("error")) << full.out;
    // Had the driver renamed a finished picture over the path, a regular file would stand here
    // now.
    EXPECT_TRUE(fs::is_character_file(full_device));
    // Removing a path that does not exist is no error, so this also holds when mknod failed.
    fs::remove(own_full);
    // A disk that fills up half way through the picture.
    file_size_limit = picture.size() / 2;
    // The limit is half the size of the first picture, so a write can begin but not finish. One
    // target exists already and the other does not, which covers both a replacement and a new
    // file.
    const Outcome cut = run(headless(), "screenshot " + shot.string() + "\nscreenshot " +
                                            (root / "new.png").string() + "\n");
    ASSERT_EQ(cut.lines.size(), 2U) << cut.out;
    for (const json& line : cut.lines) {
        EXPECT_TRUE(line.contains("error")) << line;
    }
    EXPECT_EQ(read_file(shot), picture); // the earlier picture, whole
    EXPECT_FALSE(fs::exists(root / "new.png"));
    // A failed write must also clear up after itself: no name with the temporary marker may remain
    // in the folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path();
    }
}

// --prefs names a folder: each failed save is a log event naming the file and the reason, the
// player sees the notice once, and the switches hold for the session.
TEST_F(BinaryTest, FailedSavesAreLoggedAndNoticedOnceAndTheSwitchesHold) {
    fs::create_directory(prefs);
    const Outcome outcome = run(headless(), "press OnClicksetting\npress OnClickSound\nstate\n"
                                            "seconds 3.5\npress OnClickmusic\nstate\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    ASSERT_EQ(outcome.lines.size(), 2U) << outcome.out;
    // Picks out the log events about saving, so that other log lines cannot disturb the count.
    const auto logs = [](const json& state) {
        std::vector<std::string> lines;
        for (const json& event : state["events"]) {
            // The key is tested first because [] on a constant JSON object requires the key to be
            // there.
            if (event.contains("log") &&
                event["log"].get<std::string>().starts_with("preferences: ")) {
                lines.push_back(event["log"].get<std::string>());
            }
        }
        return lines;
    };
    for (const json& state : outcome.lines) {
        const std::vector<std::string> lines = logs(state);
        // A state reports the events since the one before it, so each of the two states holds the
        // failure of the single switch pressed before it.
        ASSERT_EQ(lines.size(), 1U) << state["events"];
        EXPECT_NE(lines[0].find(prefs.string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("not a regular file"), std::string::npos) << lines[0];
    }
    EXPECT_EQ(outcome.lines[0]["toast"], "Settings could not be saved");
    // The 3.5 s let the first notice go away. The second failure is logged again but must not
    // bring the notice back, so the field is null.
    EXPECT_EQ(outcome.lines[1]["toast"], nullptr);
    EXPECT_EQ(outcome.lines[1]["sound"], (json{{"soundtoken", 1}, {"musictoken", 1}}));
    // The failed saves must not leave files inside the folder that stands in the settings file's
    // place.
    EXPECT_TRUE(fs::is_empty(prefs));
}

// A screen larger than a screenshot takes is refused with the reason; a picture whose file name
// is the longest a folder takes is written.
TEST_F(BinaryTest, ScreenshotsSayWhyTheyRefuseASizeAndTakeTheLongestNames) {
    // The width is one pixel over the limit of 8192 and the height is far below it, so one side
    // alone is enough for a refusal.
    const Outcome large = run(headless({"--screen", "8193x100"}),
                              "screenshot " + (root / "large.png").string() + "\n");
    ASSERT_EQ(large.status, 0) << large.err;
    ASSERT_EQ(large.lines.size(), 1U) << large.out;
    EXPECT_NE(large.lines[0]["error"].get<std::string>().find("sides up to 8192 pixels"),
              std::string::npos)
        << large.lines[0];
    EXPECT_NE(large.lines[0]["error"].get<std::string>().find("8193x100"), std::string::npos);

    // 251 letters and the four of ".png" make 255 bytes, the usual limit for one name. A temporary
    // file named by adding to this name would be too long, so the writer must not build it that
    // way.
    const fs::path longest = root / (std::string(251, 's') + ".png");
    const Outcome written = run(headless(), "screenshot " + longest.string() + "\n");
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_TRUE(written.lines.empty()) << written.out;
    EXPECT_TRUE(is_png(read_file(longest)));
}

TEST_F(BinaryTest, ConfigurationComplaintsAreTheFirstLogEvents) {
    std::ofstream(prefs) << R"({"strings": {"fbtoken": "TOKEN-SECRET-7"}})";
    std::ofstream(root / "config.txt")
        << "ads = maybe\nstore_host = javascript:TOKEN-SECRET-7\npackage_id = org.example\n";
    const Outcome outcome = run(headless(), "state\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    ASSERT_EQ(outcome.lines.size(), 1U);
    const json& events = outcome.lines[0]["events"];
    // Two complaints and the scene load are the least to expect. The assertion also guards the
    // indexed reads below.
    ASSERT_GE(events.size(), 3U);
    // The complaints come in the order of the lines in config.txt, ads before store_host.
    EXPECT_NE(events[0]["log"].get<std::string>().find("ads in "), std::string::npos) << events;
    EXPECT_NE(events[1]["log"].get<std::string>().find("store_host in "), std::string::npos);
    EXPECT_EQ(std::count(events.begin(), events.end(), json{{"scene", "Corvellin"}}), 1);
    // The refused store_host value contains the same text as the login token, so a complaint that
    // quoted the value unmasked would show it.
    EXPECT_EQ(outcome.out.find("TOKEN-SECRET-7"), std::string::npos);
    EXPECT_EQ(outcome.err.find("TOKEN-SECRET-7"), std::string::npos);
}

} // namespace
