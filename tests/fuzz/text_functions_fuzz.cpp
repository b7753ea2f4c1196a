// Fuzz target: window titles and text-carrying message parameters through
// the platform's text functions, on a booted desktop. The input is a title
// (any bytes; a zero ends it as it would in C) followed by a few bytes that
// choose buffer sizes and DrawText formats. The title goes into a window,
// comes back through GetWindowText and WM_GETTEXT into buffers of every
// size, is measured and drawn, and the state dump carries it out as UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "kernel/low_memory.h"
#include "kernel/scheduler.h"
#include "system/system.h"
#include "win16.h"

namespace win16::host {
nlohmann::json DumpState(System& system);
}

namespace {

using namespace win16;

LRESULT TitleProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// One desktop for the whole run, with one task that carries out the work
// handed to it, as a program's message loop would.
struct Bench {
    std::unique_ptr<System> system;
    Task* task = nullptr;
    std::deque<std::function<void()>> work;
    HWND window = 0;

    Bench() {
        SystemConfig config;
        system = std::make_unique<System>(config);
        task = system->scheduler().CreateTask(nullptr, 0, [this] {
            for (;;) {
                while (!work.empty()) {
                    auto next = std::move(work.front());
                    work.pop_front();
                    next();
                }
                MSG message;
                if (!GetMessage(&message, 0, 0, 0)) return;
                DispatchMessage(&message);
            }
        });
        system->scheduler().RunUntilIdle();
        Do([this] {
            WNDCLASS c{};
            c.lpfnWndProc = TitleProcedure;
            c.lpszClassName = "FuzzTitle";
            RegisterClass(&c);
            window = CreateWindow("FuzzTitle", "start", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, 0, 0, 0,
                                  nullptr);
        });
    }

    void Do(std::function<void()> body) {
        work.push_back(std::move(body));
        PostAppMessage(task->Handle(), WM_NULL, 0, 0);
        system->scheduler().RunUntilIdle();
    }
};

Bench& TheBench() {
    static Bench bench;
    return bench;
}

void Exercise(HWND window, const std::string& title, const std::uint8_t* choices, std::size_t count) {
    auto choice = [&](std::size_t index) -> unsigned { return index < count ? choices[index] : 0u; };
    SetWindowText(window, title.c_str());
    const INT length = GetWindowTextLength(window);
    if (length < 0 || length > INT(title.size())) __builtin_trap();

    // Buffers below 4 GB, a little larger than what they are said to hold.
    constexpr std::size_t kBuffer = 1100;
    char* buffer = static_cast<char*>(AllocateLowMemory(kBuffer + 16));
    const INT sizes[] = {0, 1, 2, INT(choice(0)), INT(choice(1) * 4), INT(kBuffer)};
    for (INT size : sizes) {
        std::memset(buffer, 0x55, kBuffer + 16);
        const INT copied = GetWindowText(window, buffer, size);
        if (copied < 0 || (size > 0 && copied >= size) || buffer[size] != 0x55) __builtin_trap();
        const LRESULT sent = SendMessage(window, WM_GETTEXT, WPARAM(size), LPARAM_FROM_PTR(buffer));
        if (sent < 0 || (size > 0 && sent >= size) || buffer[size] != 0x55) __builtin_trap();
    }
    lstrcpyn(buffer, title.c_str(), INT(kBuffer));
    if (lstrlen(buffer) >= INT(kBuffer)) __builtin_trap();
    wsprintf(buffer, "%s", title.substr(0, 1000).c_str());

    HDC dc = GetDC(window);
    RECT box{0, 0, INT(choice(2)), INT(choice(3))};
    DrawText(dc, title.c_str(), -1, &box, UINT(choice(4) | (choice(5) << 8)));
    TextOut(dc, INT(choice(6)) - 128, INT(choice(7)) - 128, title.c_str(), INT(title.size() > 30000 ? 30000 : title.size()));
    (void)GetTextExtent(dc, title.c_str(), INT(title.size() > 30000 ? 30000 : title.size()));
    ReleaseDC(window, dc);
    FreeLowMemory(buffer, kBuffer + 16);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bench& bench = TheBench();
    const std::uint8_t* end = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    const std::size_t titleLength = end == nullptr ? size : std::size_t(end - data);
    std::string title(reinterpret_cast<const char*>(data), titleLength);
    const std::uint8_t* choices = end == nullptr ? nullptr : end + 1;
    const std::size_t choiceCount = end == nullptr ? 0 : size - titleLength - 1;
    bench.Do([&] { Exercise(bench.window, title, choices, choiceCount); });
    (void)win16::host::DumpState(*bench.system).dump();
    return 0;
}
