// The table of GDI handles: drawing objects and device contexts under 16-bit
// numbers. Handles are never 0, and a freed handle is not handed out again
// until every other number has been used, so a stale handle held by a
// program keeps failing for as long as possible instead of naming a new
// object. Numbers below kFirstHandle are never handed out: programs pass
// COLOR_ values + 1 where a brush is expected (FillRect, a class's
// background), and those must not name a real brush.
#pragma once

#include <cassert>
#include <memory>
#include <unordered_map>
#include <variant>
#include <vector>

#include "gdi/device_context.h"
#include "gdi/objects.h"

namespace win16 {

using GdiObject = std::variant<Pen, Brush, Font, Bitmap, RegionObject, Icon, DeviceContext>;

// Whether an entry counts among the objects a program created: stock
// objects and USER's own device contexts do not.
enum class Counted { Yes, No };

constexpr WORD kFirstHandle = 0x0020;

class HandleTable {
public:
    HandleTable();

    // Returns 0 when every number is in use.
    WORD Insert(GdiObject object, Counted counted);
    bool Remove(WORD handle);

    // Every drawing call looks its DC, brush or font up here, so a handle
    // is found by indexing a table of all 16-bit numbers rather than by
    // hashing.
    GdiObject* Find(WORD handle) {
        Entry* entry = byHandle_[handle];
        return entry ? &entry->object : nullptr;
    }
    template <typename T>
    T* Get(WORD handle) {
        GdiObject* object = Find(handle);
        return object ? std::get_if<T>(object) : nullptr;
    }

    bool IsCounted(WORD handle) const;
    int CountedLive() const { return counted_; }

    // Calls visit(handle, DeviceContext&) for every device context.
    template <typename Visit>
    void ForEachDeviceContext(Visit&& visit) {
        for (WORD handle : deviceContexts_) visit(handle, std::get<DeviceContext>(byHandle_[handle]->object));
    }

private:
    struct Entry {
        GdiObject object;
        Counted counted;
    };
    using Entries = std::unordered_map<WORD, Entry>;
    Entries entries_;
    // Nodes of entries removed, their objects destroyed, kept for the next
    // handles: USER makes and deletes a device context for every window it
    // paints, and a node reused costs no allocation.
    static constexpr std::size_t kSpareNodes = 8;
    std::vector<Entries::node_type> spareNodes_;
    // The entry of each handle in use (nodes of the map do not move), null
    // for numbers not in use.
    std::unique_ptr<Entry*[]> byHandle_;
    // The handles of the device contexts, a few among many objects:
    // deleting an object asks every DC whether it holds it.
    std::vector<WORD> deviceContexts_;
    WORD next_ = kFirstHandle;
    int counted_ = 0;
};

}  // namespace win16
