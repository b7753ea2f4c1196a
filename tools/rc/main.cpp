// win16-rc: compiles a resource script into a C++ source file that defines
// the module's resource table.
//
//   win16-rc script.rc -o resources.cpp [-I dir]... [--preinclude header]...
//            [-D NAME[=value]]... [--depfile resources.d]
//
// Errors are reported as `file:line: message` and end the program with
// status 1; no output file is written then.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "preprocessor.h"
#include "script_parser.h"
#include "source_writer.h"

namespace {

// An empty `depfile` means that none is written. The preincludes are kept as strings because they
// are names still to be searched on the include path.
struct Options {
    std::filesystem::path script;
    std::filesystem::path output;
    std::filesystem::path depfile;
    std::vector<std::filesystem::path> includeDirectories;
    std::vector<std::string> preincludes;
    std::vector<std::string> definitions;
};

// Writes beside the target, then renames, so that the build never sees a
// half-written file.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream << text;
        // Flushing forces buffered text out, so a full disk shows up here instead of being lost in
        // the destructor. A file that could not be opened fails the same test.
        if (!stream.flush()) throw std::runtime_error("cannot write '" + temporary.string() + "'");
    }
    std::filesystem::rename(temporary, file);
}

// `NAME` gets the body 1, `NAME=` an empty body, and `A=B=2` is split at the first equals sign,
// giving A the body `B=2`.
void Define(rc::SymbolTable& symbols, const std::string& definition) {
    std::size_t equals = definition.find('=');
    rc::Macro macro;
    macro.body = equals == std::string::npos ? "1" : definition.substr(equals + 1);
    macro.where = rc::SourceLocation{"<command line>", 0};
    // Without an equals sign `equals` is npos, and the substring is then the whole definition.
    symbols.Define(definition.substr(0, equals), macro);
}

// The order of the steps matters: definitions come first so that headers and script can test them,
// preincludes come before the script so that it can use their constants, and parsing needs the
// tokens of both.
int Compile(const Options& options) {
    if (!std::filesystem::is_regular_file(options.script)) {
        throw std::runtime_error("cannot read '" + options.script.string() + "'");
    }
    rc::SymbolTable symbols;
    symbols.Define("RC_INVOKED", rc::Macro{"1", false, rc::SourceLocation{"<built in>", 0}});
    for (const std::string& definition : options.definitions) Define(symbols, definition);
    rc::Preprocessor preprocessor(symbols, options.includeDirectories);
    for (const std::string& header : options.preincludes) preprocessor.ReadPreinclude(header);
    preprocessor.ReadScript(options.script);
    rc::TokenCursor cursor(preprocessor.TakeTokens(), preprocessor.EndOfScript());
    rc::ScriptParser parser(cursor, symbols);
    // Parsing finishes before anything is written, so an error in the script leaves an earlier
    // output file untouched.
    std::vector<rc::CompiledResource> resources = parser.Parse();

    WriteFile(options.output, rc::WriteResourceSource(resources, options.script.filename().string()));
    if (!options.depfile.empty()) {
        std::vector<std::filesystem::path> inputs = preprocessor.Dependencies();
        // The list of embedded files is taken after Parse, which is when the statements naming
        // them have been read. Both iterators must belong to one container, so EmbeddedFiles has
        // to return a reference.
        inputs.insert(inputs.end(), parser.EmbeddedFiles().begin(), parser.EmbeddedFiles().end());
        WriteFile(options.depfile, rc::WriteDepfile(std::filesystem::absolute(options.output), inputs));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Compiles a resource script into a C++ source file of compiled resources."};
    app.add_option("script", options.script, "the resource script (.rc)")->required();
    app.add_option("-o,--output", options.output, "the C++ file to write")->required();
    app.add_option("-I,--include", options.includeDirectories, "a directory searched by #include");
    app.add_option("--preinclude", options.preincludes, "a header read before the script, found on the include path");
    app.add_option("-D,--define", options.definitions, "NAME or NAME=value, defined before the script");
    app.add_option("--depfile", options.depfile, "where to write the list of files read, in make syntax");
    // This macro returns from main by itself, for wrong arguments as well as for the help text.
    CLI11_PARSE(app, argc, argv);

    // CompileError must be caught first because it is also a std::exception. Its message already
    // starts with file and line; the others get the program's name instead. Both handlers fall
    // through to status 1.
    try {
        return Compile(options);
    } catch (const rc::CompileError& error) {
        std::cerr << error.what() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "win16-rc: " << error.what() << "\n";
    }
    return 1;
}
