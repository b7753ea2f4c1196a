/*
 * Stores raw input events in order, each with its time and the pointer position, and turns the
 * whole list into script text on request. A ScriptWriter walks the list with one index: Step picks
 * a method by the kind of the next event, and that method looks ahead, writes a command where a
 * pattern fits and moves the index past the events it used. Clicks, drags, double clicks and key
 * combinations are found by this look-ahead; when no pattern fits, the downs and ups are written
 * one by one. Emit adds a wait where the person paused.
 */
#include "recorder.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include <win16/user.h>

#include "host/cp1252.h"
#include "key_names.h"

namespace korvane::host {

namespace {

using Kind = InputEvent::Kind;
using Event = Recorder::Event;

// The desktop's double-click rules: the second press within this time and box.
constexpr std::uint32_t kDoubleClickTime = 500;
constexpr int kDoubleClickReach = 2;
// A pause longer than this between two actions is written as a wait; the
// script's own spacing of commands covers shorter ones.
constexpr std::uint32_t kPause = 2000;
// The pointer at rest this long is a hover worth keeping.
constexpr std::uint32_t kHover = 500;
// ParseDrag refuses more than 1000 steps, so Press caps the count to keep the script replayable.
constexpr int kMostSteps = 1000;

bool IsModifier(std::uint16_t key) { return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU; }

// Keys whose presses read best as typed text.
bool IsTypingKey(std::uint16_t key) {
    // Virtual-key codes of letters and digits equal their upper-case ASCII codes, hence the plain
    // character ranges.
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == VK_SPACE;
}

const char* ButtonWord(Button button) { return button == Button::Left ? "left" : "right"; }

std::string Point(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

std::string Quoted(const std::string& cp1252) {
    std::string text = "\"";
    for (char character : win16::host::Utf8FromCp1252(cp1252)) {
        // The script lexer reads a doubled quote as one quote; a single one would end the text
        // early.
        if (character == '"') text += '"';
        text += character;
    }
    return text + "\"";
}

// Walks the recorded events once, writing one command per action.
class ScriptWriter {
public:
    explicit ScriptWriter(const std::vector<Event>& events) : events_(events) {}

    std::string Write() {
        while (index_ < events_.size()) Step();
        return text_;
    }

private:
    const Event& At(std::size_t index) const { return events_[index]; }
    bool Has(std::size_t index) const { return index < events_.size(); }

    // The pause runs from the end of the last written action to the start of this one, so a long
    // drag is no pause. The first command gets no wait, and `start > *last_` keeps the unsigned
    // subtraction from wrapping. A gap of 2350 ms gives (2350 - 1000) / 100 * 100, so `wait 1300`.
    void Emit(const std::string& line, std::uint32_t start, std::uint32_t end) {
        if (last_ && start > *last_ && start - *last_ >= kPause)
            text_ += "wait " + std::to_string((start - *last_ - 1000) / 100 * 100) + "\n";
        text_ += line + "\n";
        last_ = end;
    }

    void Step() {
        const Event& event = At(index_);
        switch (event.kind) {
            case Kind::Move: Moves(); break;
            case Kind::Press: Press(); break;
            case Kind::Release:
                Emit(std::string("mouse up ") + ButtonWord(event.button), event.time, event.time);
                held_ = false;
                ++index_;
                break;
            case Kind::KeyDown: KeyDown(); break;
            case Kind::KeyUp: KeyAlone(event, "up"); ++index_; break;
            case Kind::Character: Typing(); break;
        }
    }

    // Pointer moves: where it entered another window, where it rested, and
    // where it ended unless a press there follows.
    void Moves() {
        // With no button held, a move is dropped when a press follows, since the click or drag
        // names its own point, and when another move follows in less than 500 ms and this one
        // entered no other window. While `held_` is set every move is written, because no drag
        // command will stand for them.
        while (Has(index_) && At(index_).kind == Kind::Move && !At(index_).endSession) {
            const Event& move = At(index_);
            ++index_;
            const bool pressFollows = Has(index_) && At(index_).kind == Kind::Press && !held_;
            const bool moveFollows = Has(index_) && At(index_).kind == Kind::Move && !At(index_).endSession;
            const bool rested = moveFollows && At(index_).time - move.time >= kHover;
            if (held_ || rested || (move.entered && moveFollows) || (!moveFollows && !pressFollows))
                Emit("mouse move " + Point(move.x, move.y), move.time, move.time);
        }
        // The session's end is recorded as a Move with a flag, so the loop stops in front of it
        // and it is written here, after the last real move.
        if (Has(index_) && At(index_).endSession) Emit("endsession", At(index_).time, At(index_).time), ++index_;
    }

    // The release of the press at `press`, when only moves come between; else nothing.
    std::optional<std::size_t> CleanRelease(std::size_t press) const {
        // A press whose release is not recorded yet runs to the end of the list and finds none.
        for (std::size_t index = press + 1; Has(index); ++index) {
            const Event& event = At(index);
            if (event.kind == Kind::Release && event.button == At(press).button) return index;
            if (event.kind != Kind::Move || event.endSession) return std::nullopt;
        }
        return std::nullopt;
    }

    void Press() {
        const Event& press = At(index_);
        auto release = held_ ? std::nullopt : CleanRelease(index_);
        if (!release) {
            // Something else happens while the button is down: the raw events say it exactly.
            Emit("mouse move " + Point(press.x, press.y), press.time, press.time);
            Emit(std::string("mouse down ") + ButtonWord(press.button), press.time, press.time);
            held_ = true;
            ++index_;
            return;
        }
        const Event& up = At(*release);
        // Only moves lie between press and release here, so their number is the step count: a
        // press at index 10 and its release at 15 give 4 steps. With no move between, 0 is raised
        // to 1, the least ParseDrag accepts.
        int steps = static_cast<int>(*release - index_ - 1);
        if (up.x != press.x || up.y != press.y) {
            Emit(std::string("drag ") + ButtonWord(press.button) + " " + Point(press.x, press.y) + " " +
                     Point(up.x, up.y) + " " + std::to_string(std::min(std::max(steps, 1), kMostSteps)),
                 press.time, up.time);
            index_ = *release + 1;
            return;
        }
        // On true, DoubleClick has written the command and moved `index_` itself; on false it has
        // changed nothing, and the press becomes a single click.
        if (press.button == Button::Left && DoubleClick(*release)) return;
        Emit(std::string("click ") + (press.button == Button::Left ? "" : "right ") + Point(press.x, press.y),
             press.time, up.time);
        index_ = *release + 1;
    }

    // A second left click close enough and soon enough after the one ending at `release`.
    bool DoubleClick(std::size_t release) {
        const Event& first = At(index_);
        std::size_t next = release + 1;
        while (Has(next) && At(next).kind == Kind::Move && !At(next).endSession) ++next;
        if (!Has(next) || At(next).kind != Kind::Press || At(next).button != Button::Left) return false;
        const Event& second = At(next);
        // Time is measured from press to press and the limits are included: presses at 1000 and
        // 1500 ms still pair, at 1501 ms they do not.
        if (second.time - first.time > kDoubleClickTime || std::abs(second.x - first.x) > kDoubleClickReach ||
            std::abs(second.y - first.y) > kDoubleClickReach)
            return false;
        auto secondRelease = CleanRelease(next);
        if (!secondRelease) return false;
        Emit("dblclick " + Point(first.x, first.y), first.time, At(*secondRelease).time);
        index_ = *secondRelease + 1;
        return true;
    }

    void KeyAlone(const Event& event, const char* press) {
        // A key without a name leaves no line in the script; the caller still moves past the
        // event.
        if (auto name = NameOfKey(event.virtualKey))
            Emit("key " + *name + (press ? std::string(" ") + press : std::string()), event.time, event.time);
    }

    void KeyDown() {
        const Event& down = At(index_);
        if (IsModifier(down.virtualKey) && Combination()) return;
        const bool upFollows = Has(index_ + 1) && At(index_ + 1).kind == Kind::KeyUp &&
                               At(index_ + 1).virtualKey == down.virtualKey;
        if (upFollows && IsTypingKey(down.virtualKey)) return Typing();
        if (upFollows) {
            if (auto name = NameOfKey(down.virtualKey)) Emit("key " + *name, down.time, At(index_ + 1).time);
            index_ += 2;
            return;
        }
        KeyAlone(down, "down");
        ++index_;
    }

    // Modifiers held around one key (ALT+F4), or a modifier pressed alone.
    bool Combination() {
        // Works on a local index and sets `index_` only at the end, so that false leaves the
        // events to be written one by one. Two modifiers released with no other key between them
        // return false; a modifier pressed alone passes with one name.
        std::vector<std::uint16_t> keys;
        std::size_t index = index_;
        while (Has(index) && At(index).kind == Kind::KeyDown && IsModifier(At(index).virtualKey)) {
            keys.push_back(At(index).virtualKey);
            ++index;
        }
        if (Has(index) && At(index).kind == Kind::KeyDown && !IsModifier(At(index).virtualKey)) {
            keys.push_back(At(index).virtualKey);
            ++index;
        } else if (keys.size() != 1) {
            return false;
        }
        // Then every key held comes up, in any order (people let go of Alt and F4 either way).
        std::vector<std::uint16_t> held = keys;
        while (!held.empty()) {
            if (!Has(index) || At(index).kind != Kind::KeyUp) return false;
            auto found = std::find(held.begin(), held.end(), At(index).virtualKey);
            if (found == held.end()) return false;
            held.erase(found);
            ++index;
        }
        std::string combination;
        for (std::uint16_t key : keys) {
            auto name = NameOfKey(key);
            if (!name) return false;
            combination += (combination.empty() ? "" : "+") + *name;
        }
        Emit("key " + combination, At(index_).time, At(index - 1).time);
        index_ = index;
        return true;
    }

    // Letters, digits and spaces pressed one after another, and characters no key made.
    void Typing() {
        // Step and KeyDown call this only when the loop can use the first event. Otherwise
        // `index_` would stay where it is and Write would never end.
        std::string typed;
        std::uint32_t start = At(index_).time, end = start;
        while (Has(index_)) {
            const Event& event = At(index_);
            if (event.kind == Kind::Character) {
                typed += event.character;
                end = event.time;
                ++index_;
            } else if (event.kind == Kind::KeyDown && IsTypingKey(event.virtualKey) && Has(index_ + 1) &&
                       At(index_ + 1).kind == Kind::KeyUp && At(index_ + 1).virtualKey == event.virtualKey) {
                // The result is used unchecked, so a key added to IsTypingKey needs a character in
                // CharacterFromKey too.
                typed += *CharacterFromKey(event.virtualKey, false);
                end = At(index_ + 1).time;
                index_ += 2;
            } else {
                break;
            }
        }
        Emit("type " + Quoted(typed), start, end);
    }

    // Held by reference, so the vector must outlive the writer and stay unchanged while it runs.
    const std::vector<Event>& events_;
    std::size_t index_ = 0;
    std::string text_;
    std::optional<std::uint32_t> last_;
    // A button went down with more than moves before its release: moves are written one by one.
    bool held_ = false;
};

}  // namespace

// The position is kept because presses, releases and keys arrive without coordinates and take the
// last one from here.
void Recorder::Move(std::uint32_t time, int x, int y, bool entered) {
    x_ = x;
    y_ = y;
    Event event{Kind::Move, time, x, y};
    event.entered = entered;
    Add(event);
}

void Recorder::Press(std::uint32_t time, Button button) { Add({Kind::Press, time, x_, y_, button}); }

void Recorder::Release(std::uint32_t time, Button button) { Add({Kind::Release, time, x_, y_, button}); }

void Recorder::KeyDown(std::uint32_t time, std::uint16_t virtualKey) {
    Add({Kind::KeyDown, time, x_, y_, Button::Left, virtualKey});
}

void Recorder::KeyUp(std::uint32_t time, std::uint16_t virtualKey) {
    Add({Kind::KeyUp, time, x_, y_, Button::Left, virtualKey});
}

void Recorder::Character(std::uint32_t time, char character) {
    Add({Kind::Character, time, x_, y_, Button::Left, 0, character});
}

void Recorder::EndSession(std::uint32_t time) {
    Event event{Kind::Move, time, x_, y_};
    event.endSession = true;
    Add(event);
}

// Reads the events anew on each call, so it can be called while recording goes on: a press without
// its release yet comes out as `mouse down`, and perhaps as a click or drag in a later call.
std::string Recorder::Script() const {
    std::string text = "# Recorded by korvane-desktop --record; replay it with --script.\n" + prologue_;
    // A prologue without a final newline would otherwise run into the first command.
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text + ScriptWriter(events_).Write();
}

}  // namespace korvane::host
