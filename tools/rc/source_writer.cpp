#include "source_writer.h"

#include <cstdio>
#include <sstream>

namespace rc {

namespace {

constexpr int BytesPerLine = 16;

std::string CString(const std::string& text) {
    std::string quoted = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += char(c);
        } else if (c >= 0x20 && c < 0x7F) {
            quoted += char(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            quoted += escape;
        }
    }
    return quoted + "\"";
}

void WriteBytes(std::ostringstream& out, std::size_t index, const std::vector<std::uint8_t>& data) {
    out << "const BYTE resource" << index << "[] = {";
    if (data.empty()) out << "0";
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i % BytesPerLine == 0) out << "\n   ";
        char hex[8];
        std::snprintf(hex, sizeof hex, " 0x%02X,", data[i]);
        out << hex;
    }
    out << "\n};\n";
}

std::string EscapeForMake(const std::string& name) {
    std::string escaped;
    for (char c : name) {
        if (c == ' ' || c == '#') escaped += '\\';
        if (c == '$') escaped += '$';
        escaped += c;
    }
    return escaped;
}

}  // namespace

std::string WriteResourceSource(const std::vector<CompiledResource>& resources, const std::string& scriptName) {
    std::ostringstream out;
    out << "// Compiled by win16-rc from " << scriptName << ". Do not edit: edit the script.\n"
        << "#include \"win16/resources.h\"\n\nnamespace {\n\n";
    for (std::size_t index = 0; index < resources.size(); ++index) WriteBytes(out, index, resources[index].data);
    out << "\n";
    if (!resources.empty()) {
        out << "const RESOURCEENTRY entries[] = {\n";
        for (std::size_t index = 0; index < resources.size(); ++index) {
            const CompiledResource& resource = resources[index];
            std::string name = resource.name.text ? CString(*resource.name.text) : "nullptr";
            out << "    {" << resource.type << ", " << name << ", " << resource.name.number << ", resource" << index
                << ", " << resource.data.size() << "},\n";
        }
        out << "};\n\n";
    }
    out << "}  // namespace\n\n"
        << "extern \"C\" const RESOURCETABLE Win16Resources = {"
        << (resources.empty() ? "nullptr" : "entries") << ", " << resources.size() << "};\n";
    return out.str();
}

std::string WriteDepfile(const std::filesystem::path& output, const std::vector<std::filesystem::path>& inputs) {
    std::string text = EscapeForMake(output.string()) + ":";
    for (const auto& input : inputs) text += " \\\n  " + EscapeForMake(input.string());
    return text + "\n";
}

}  // namespace rc
