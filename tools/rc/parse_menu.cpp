// MENU statements.
#include "script_parser.h"

namespace rc {

namespace {

// Pop-ups nest no deeper than the platform reads them.
constexpr int MaximumMenuDepth = 16;

struct MenuOption {
    const char* keyword;
    std::uint16_t flag;
};

const MenuOption MenuOptionTable[] = {
    {"CHECKED", MF_CHECKED},           {"GRAYED", MF_GRAYED},       {"INACTIVE", MF_DISABLED},
    {"MENUBARBREAK", MF_MENUBARBREAK}, {"MENUBREAK", MF_MENUBREAK}, {"HELP", MF_HELP},
};

// Returns null for any other token; MenuOptions takes that as the end of the options. The pointer
// refers to the static table and stays valid.
const MenuOption* FindMenuOption(const Token& token) {
    for (const MenuOption& option : MenuOptionTable) {
        if (token.IsKeyword(option.keyword)) return &option;
    }
    return nullptr;
}

}  // namespace

win16::MenuTemplate ScriptParser::Menu() {
    SkipMemoryOptions();
    win16::MenuTemplate menu;
    cursor_.ExpectBlockStart("to open the menu");
    // Items of the menu itself are at depth 1, and each pop-up adds one for its children.
    MenuItems(menu.items, 1);
    return menu;
}

// Reads items up to and including the END of their block.
void ScriptParser::MenuItems(std::vector<win16::MenuItemTemplate>& items, int depth) {
    while (!cursor_.AcceptBlockEnd()) {
        Token keyword = cursor_.Next();
        win16::MenuItemTemplate item;
        if (keyword.IsKeyword("MENUITEM")) {
            // A separator takes no text, id or options, so the next token already belongs to the
            // following item.
            if (cursor_.AcceptKeyword("SEPARATOR")) {
                item.flags = MF_SEPARATOR;
            } else {
                item.text = String("the item text");
                Comma("after the item text");
                item.id = Word("menu item id");
                item.flags = MenuOptions();
            }
        } else if (keyword.IsKeyword("POPUP")) {
            // A POPUP found at depth 16 is refused, so 15 can be nested: the one at depth 15 still
            // opens a block at depth 16. The limit also bounds the recursion below.
            if (depth >= MaximumMenuDepth) cursor_.Fail(keyword, "pop-up menus nested too deeply");
            item.text = String("the pop-up text");
            item.flags = std::uint16_t(MenuOptions() | MF_POPUP);
            cursor_.ExpectBlockStart("to open the pop-up");
            MenuItems(item.children, depth + 1);
        } else {
            // A menu without its END arrives here too, with the end of the file as the token
            // found.
            cursor_.Fail(keyword, "expected MENUITEM, POPUP or END in a menu, found " + keyword.Describe());
        }
        items.push_back(std::move(item));
    }
}

// Options follow the item, each after a comma or a blank.
std::uint16_t ScriptParser::MenuOptions() {
    std::uint16_t flags = 0;
    while (true) {
        // The comma is only peeked at until the word behind it is known. For `, GRAYED CHECKED`
        // the first round consumes two tokens and the second, without a comma, one.
        bool comma = cursor_.Peek().IsPunctuation(",");
        const MenuOption* option = FindMenuOption(cursor_.Peek(comma ? 1 : 0));
        if (option == nullptr) {
            // After a comma an option must follow. Without one, an unknown word is the start of
            // the next item or the END and is left for MenuItems.
            if (comma) cursor_.Fail(cursor_.Peek(1), "unknown menu item option " + cursor_.Peek(1).Describe());
            return flags;
        }
        if (comma) cursor_.Next();
        cursor_.Next();
        flags |= option->flag;
    }
}

}  // namespace rc
