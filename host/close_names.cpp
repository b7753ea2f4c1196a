/*
 * Ranks known names by how few edits separate them from a mistyped word, and phrases the best ones
 * as a hint. `CloseNames` lowers both sides, scores them with `EditDistance`, sorts and trims the
 * list; `DidYouMean` only joins what it returns, in the spelling of the known list.
 */
#include "close_names.h"

#include <algorithm>
#include <cctype>

namespace korvane::host {

namespace {

// `std::tolower` is undefined for negative values, hence the cast through unsigned char.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& character : lower) character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    return lower;
}

// The number of single-letter edits (insert, delete, replace, swap of two
// neighbours) that turn one word into the other.
std::size_t EditDistance(const std::string& from, const std::string& to) {
    const std::size_t rows = from.size() + 1, columns = to.size() + 1;
    // Cell (row, column) holds the cost of turning the first `row` letters of `from` into the
    // first `column` letters of `to`.
    std::vector<std::size_t> cost(rows * columns);
    auto at = [&](std::size_t row, std::size_t column) -> std::size_t& { return cost[row * columns + column]; };
    for (std::size_t row = 0; row < rows; ++row) at(row, 0) = row;
    for (std::size_t column = 0; column < columns; ++column) at(0, column) = column;
    for (std::size_t row = 1; row < rows; ++row) {
        for (std::size_t column = 1; column < columns; ++column) {
            const std::size_t replace = at(row - 1, column - 1) + (from[row - 1] == to[column - 1] ? 0 : 1);
            std::size_t best = std::min({at(row - 1, column) + 1, at(row, column - 1) + 1, replace});
            // A swap of neighbours costs one edit on top of the cell two back on both sides: "teh"
            // to "the" takes cell (1, 1), which is 0, and gives 1 instead of 2.
            if (row > 1 && column > 1 && from[row - 1] == to[column - 2] && from[row - 2] == to[column - 1])
                best = std::min(best, at(row - 2, column - 2) + 1);
            at(row, column) = best;
        }
    }
    return at(rows - 1, columns - 1);
}

}  // namespace

std::vector<std::string> CloseNames(std::string_view word, const std::vector<std::string>& known) {
    const std::string wanted = Lower(word);
    if (wanted.empty()) return {};
    // Short words allow one slip, longer ones two.
    const std::size_t allowed = wanted.size() <= 3 ? 1 : 2;
    std::vector<std::pair<std::size_t, std::string>> scored;
    for (const std::string& name : known) {
        const std::string candidate = Lower(name);
        std::size_t distance = EditDistance(wanted, candidate);
        // An unfinished name counts as close however much is missing: "wi" is four letters short
        // of "windir", but its distance is capped at the allowed 1.
        if (wanted.size() >= 2 && candidate.rfind(wanted, 0) == 0) distance = std::min(distance, allowed);
        // A name equal to the word apart from case is no suggestion.
        if (distance <= allowed && candidate != wanted) scored.emplace_back(distance, name);
    }
    // A stable sort keeps equally close names in the order of `known`.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    std::vector<std::string> names;
    for (const auto& [distance, name] : scored)
        if (std::find(names.begin(), names.end(), name) == names.end() && names.size() < 4) names.push_back(name);
    return names;
}

std::string DidYouMean(std::string_view word, const std::vector<std::string>& known) {
    std::vector<std::string> names = CloseNames(word, known);
    if (names.empty()) return {};
    std::string text = " (did you mean ";
    for (std::size_t index = 0; index < names.size(); ++index) {
        // Three names read "A, B or C".
        if (index > 0) text += index + 1 == names.size() ? " or " : ", ";
        text += names[index];
    }
    return text + "?)";
}

}  // namespace korvane::host
