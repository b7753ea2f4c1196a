// Runs win16-rc on small scripts in a temporary folder and checks its exit
// status, its `file:line: message` errors and what it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the resource compiler as a separate process and judges it from outside. ToolTest gives each
// test an empty folder; Write puts scripts and inputs there, and Run starts the tool and returns
// its exit status with what it printed. Output goes to out.cpp and out.d in that folder, so a test
// can check what was or was not written. A table of bad scripts covers the error messages, and the
// last test a successful run.
struct ToolResult {
    // The exit code, or -1 when the tool did not end by exiting, for example through a signal, so
    // a crash cannot pass for the expected 1.
    int status;
    std::string output;  // standard output and standard error
};

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/win16-rc-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
    }
    void TearDown() override { fs::remove_all(directory_); }

    // Writes the bytes as given, null bytes included, and replaces an earlier file of that name,
    // as the loop over BadScripts needs.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(directory_ / name, std::ios::binary) << text;
    }
    fs::path Path(const std::string& name) const { return directory_ / name; }

    // The two preincludes bring in names such as WS_POPUP before the script begins, so the scripts
    // need no include lines for them.
    ToolResult Run(const std::string& script) {
        // Paths stand in single quotes for the shell, so a name containing such a quote would
        // break the command. The 2>&1 folds error messages into the one stream that popen can
        // read.
        std::string command = std::string("'") + WIN16_RC_PATH + "' '" + Path(script).string() + "' -o '" +
                              Path("out.cpp").string() + "' --depfile '" + Path("out.d").string() + "' -I '" +
                              PLATFORM_INCLUDE_DIR + "' --preinclude win16.h --preinclude win16/resources.h 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
        // pclose waits for the tool and returns a wait status, not an exit code, so the W macros
        // have to unpack it. The loop before it reads to the end, so the pipe is not closed while
        // the tool is still writing.
        int status = pclose(pipe);
        return ToolResult{WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }

    fs::path directory_;
};

struct BadScript {
    const char* what;
    const char* script;
    // Counted from 1. An unclosed comment or #if is reported where it began, while a menu cut
    // short is reported at its last statement.
    int line;
    // Just a part of the message, since some texts go on with a path that changes from run to run.
    const char* message;
};

const BadScript BadScripts[] = {
    {"unknown constant in a style", "D DIALOG 0, 0, 1, 1\nSTYLE WS_POPUP | WS_NOSUCH\nBEGIN\nEND\n", 2,
     "unknown name 'WS_NOSUCH'"},
    {"unknown resource type", "\nX WIDGET\n", 2, "unknown resource type 'WIDGET'"},
    {"menu cut short", "M MENU\nBEGIN\n  MENUITEM \"a\", 1\n", 3,
     "expected MENUITEM, POPUP or END in a menu, found the end of the file"},
    {"string without closing quote", "B BITMAP \"tiny.bmp\n", 1, "string without closing quote"},
    {"comment without end", "M MENU { }\n/* open\n\n", 2, "comment without closing */"},
    {"missing include", "#include \"nothere.h\"\n", 1, "cannot find include file 'nothere.h'"},
    {"missing include in angle brackets", "\n#include <nothere.h>\n", 2, "cannot find include file 'nothere.h'"},
    {"missing bitmap file", "B BITMAP \"absent.bmp\"\n", 1, "cannot read"},
    {"file that is not a bitmap", "B BITMAP \"fake.bmp\"\n", 1, "is not a .bmp file"},
    {"file that is not an icon", "I ICON \"fake.bmp\"\n", 1, "is not a .ico file"},
    {"file name without quotes", "B BITMAP tiny\n", 1, "expected a file name in double quotes"},
    {"duplicate name in another case", "M MENU { }\nm MENU { }\n", 2, "duplicate MENU 'm' (first at"},
    {"duplicate string id", "STRINGTABLE { 1, \"a\"\n 1, \"b\" }\n", 2, "duplicate STRINGTABLE entry '#1'"},
    {"bad string block name", "1 VERSIONINFO\nBEGIN\n BLOCK \"StringFileInfo\"\n BEGIN\n  BLOCK \"0411\"\n", 5,
     "string block name must be eight hex digits"},
    {"other value in VarFileInfo", "1 VERSIONINFO {\nBLOCK \"VarFileInfo\" {\nVALUE \"Other\", 1, 2 } }\n", 3,
     "expected VALUE \"Translation\""},
    {"macro with arguments", "#define F(x) x\nM MENU { MENUITEM \"a\", F }\n", 2, "'F' is a macro with arguments"},
    {"macro that is no number", "#define T (HWND)0\n\nM MENU { MENUITEM \"a\", T }\n", 3,
     "'T' is not a numeric constant (defined at"},
    {"#error", "\n#error stop here\n", 2, "#error stop here"},
    {"#if without #endif", "#ifdef RC_INVOKED\nM MENU { }\n", 1, "#if without #endif"},
    {"#else twice", "#if 1\n#else\n#else\n#endif\n", 3, "#else after #else"},
    {"id out of range", "M MENU { MENUITEM \"a\", 70000 }\n", 1, "menu item id out of range: 70000"},
    {"division by zero", "M MENU { MENUITEM \"a\", 1 / (2 - 2) }\n", 1, "division by zero"},
    {"unknown control", "D DIALOG 0, 0, 1, 1\nBEGIN\n BUTTONX \"a\", 1, 0, 0, 1, 1\nEND\n", 3,
     "expected a control statement or END in a dialog, found 'BUTTONX'"},
    {"missing comma", "D DIALOG 0, 0 1, 1\nBEGIN\nEND\n", 1, "expected ',' after the dialog's y"},
    {"dialog without controls block", "D DIALOG 0, 0, 1, 1\nSTYLE WS_POPUP\n", 2,
     "expected BEGIN or { to open the dialog's controls"},
    {"unknown dialog statement", "D DIALOG 0, 0, 1, 1\nTITLE \"x\"\nBEGIN\nEND\n", 2,
     "unknown dialog statement 'TITLE'"},
    {"unknown menu option", "M MENU { MENUITEM \"a\", 1, BOLD }\n", 1, "unknown menu item option 'BOLD'"},
    {"self-referring macro", "#define A (A + 1)\nM MENU { MENUITEM \"a\", A }\n", 2, "defined in terms of itself"},
};

TEST_F(ToolTest, BadScriptsFailWithFileLineAndMessageAndWriteNothing) {
    // Readable, but with neither a bitmap's nor an icon's signature, so the tool has to look at
    // the contents and not just at the file name.
    Write("fake.bmp", "hello, not a picture");
    Write("tiny.bmp", "BM" + std::string(40, '\0'));
    for (const BadScript& bad : BadScripts) {
        Write("bad.rc", bad.script);
        ToolResult result = Run("bad.rc");
        std::string location = Path("bad.rc").string() + ":" + std::to_string(bad.line) + ": ";
        EXPECT_EQ(result.status, 1) << bad.what;
        // rfind from position 0 can match only at the very start, so the output has to open with
        // the location, not merely contain it.
        EXPECT_EQ(result.output.rfind(location, 0), 0u) << bad.what << "\n  output: " << result.output;
        EXPECT_NE(result.output.find(bad.message), std::string::npos)
            << bad.what << "\n  expected: " << bad.message << "\n  output:   " << result.output;
        // The rows share one folder, so a file left by one of them would fail this check in the
        // rows after it too.
        EXPECT_FALSE(fs::exists(Path("out.cpp"))) << bad.what;
    }
}

TEST_F(ToolTest, ErrorInsideAnIncludedHeaderNamesTheHeader) {
    Write("bad.h", "#define A 1\n#bogus\n");
    Write("main.rc", "#include \"bad.h\"\n");
    ToolResult result = Run("main.rc");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find(Path("bad.h").string() + ":2: unknown directive #bogus"), std::string::npos)
        << result.output;
}

TEST_F(ToolTest, MissingScriptFails) {
    ToolResult result = Run("absent.rc");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("cannot read"), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(Path("out.cpp")));
}

TEST_F(ToolTest, GoodScriptWritesSourceAndDepfileListingEveryInput) {
    Write("ids.h", "#define IDM_ONE 1\n");
    // BM and 40 zero bytes, 42 in all, are enough for the tool to take this as a bitmap.
    Write("pic.bmp", "BM" + std::string(40, '\0'));
    Write("good.rc", "#include \"ids.h\"\nM MENU { MENUITEM \"a\", IDM_ONE }\nP BITMAP \"pic.bmp\"\n");
    ToolResult result = Run("good.rc");
    ASSERT_EQ(result.status, 0) << result.output;
    std::ifstream source(Path("out.cpp"));
    std::stringstream sourceText;
    sourceText << source.rdbuf();
    // Two entries: the menu M and the bitmap P.
    EXPECT_NE(sourceText.str().find("const RESOURCETABLE Win16Resources = {entries, 2};"), std::string::npos);
    // The fields are the menu's type number, its name, number 0 because it is named, and the array
    // with its bytes.
    EXPECT_NE(sourceText.str().find("{4, \"M\", 0, resource0,"), std::string::npos);
    std::ifstream depfile(Path("out.d"));
    std::stringstream depText;
    depText << depfile.rdbuf();
    // The script itself, its header and its picture must all be listed, so that a build can notice
    // a change in any of them.
    for (const char* input : {"good.rc", "ids.h", "pic.bmp"}) {
        EXPECT_NE(depText.str().find(Path(input).string()), std::string::npos) << input << "\n" << depText.str();
    }
    // Neither the script nor the command line names user.h, so it is reached through another
    // header; indirect includes have to be listed as well.
    EXPECT_NE(depText.str().find(std::string(PLATFORM_INCLUDE_DIR) + "/win16/user.h"), std::string::npos);
}

}  // namespace
