// Fuzz target: the resource compiler, from the script text to the C++
// source it writes. A script is either compiled or refused with an error
// that the compiler reports; a logic error or a crash is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "diagnostics.h"
#include "preprocessor.h"
#include "script_parser.h"
#include "source_writer.h"

namespace {

// The script goes to a file of its own, since the preprocessor reads files.
std::filesystem::path ScriptFile() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("rc-fuzz-" + std::to_string(getpid()) + ".rc");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream stream(ScriptFile(), std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    try {
        rc::SymbolTable symbols;
        symbols.Define("RC_INVOKED", rc::Macro{"1", false, rc::SourceLocation{"<built in>", 0}});
        // Includes are found beside the script only: none exist there.
        rc::Preprocessor preprocessor(symbols, {});
        preprocessor.ReadScript(ScriptFile());
        rc::TokenCursor cursor(preprocessor.TakeTokens(), preprocessor.EndOfScript());
        rc::ScriptParser parser(cursor, symbols);
        auto resources = parser.Parse();
        (void)rc::WriteResourceSource(resources, "fuzz.rc");
    } catch (const rc::CompileError&) {
        // A refusal that names the place: the compiler's ordinary answer.
    } catch (const std::runtime_error&) {
        // A file it names cannot be read: the compiler reports this too.
    }
    return 0;
}
