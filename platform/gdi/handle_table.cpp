/*
 * Stores GDI objects in a hash map and mirrors each entry's address in an array indexed by handle.
 * Insert and Remove must keep the map, the array, the count and the list of device contexts in
 * step. Removed map nodes go to a small spare list that Insert draws on first. Neither may add or
 * remove a device context from inside a ForEachDeviceContext visit, which walks that list.
 */
#include "gdi/handle_table.h"

#include <algorithm>

namespace win16 {

HandleTable::HandleTable() : byHandle_(std::make_unique<Entry*[]>(0x10000)) {}

WORD HandleTable::Insert(GdiObject object, Counted counted) {
    // At most 65504 handles exist; without this check the walk below would never end on a full
    // table.
    if (entries_.size() >= 0x10000u - kFirstHandle) return 0;
    auto advance = [](WORD handle) { return handle == 0xFFFF ? kFirstHandle : static_cast<WORD>(handle + 1); };
    // Walk on from the last number handed out, wrapping past 0xFFFF.
    while (byHandle_[next_]) next_ = advance(next_);
    const WORD handle = next_;
    next_ = advance(next_);
    if (spareNodes_.empty()) {
        byHandle_[handle] = &entries_.emplace(handle, Entry{std::move(object), counted}).first->second;
    } else {
        Entries::node_type node = std::move(spareNodes_.back());
        spareNodes_.pop_back();
        node.key() = handle;
        node.mapped().object = std::move(object);
        node.mapped().counted = counted;
        byHandle_[handle] = &entries_.insert(std::move(node)).position->second;
    }
    if (counted == Counted::Yes) ++counted_;
    if (std::holds_alternative<DeviceContext>(byHandle_[handle]->object)) deviceContexts_.push_back(handle);
    return handle;
}

bool HandleTable::Remove(WORD handle) {
    auto found = entries_.find(handle);
    if (found == entries_.end()) return false;
    if (found->second.counted == Counted::Yes) --counted_;
    if (std::holds_alternative<DeviceContext>(found->second.object))
        deviceContexts_.erase(std::find(deviceContexts_.begin(), deviceContexts_.end(), handle));
    byHandle_[handle] = nullptr;
    if (spareNodes_.size() == kSpareNodes) {
        entries_.erase(found);
    } else {
        Entries::node_type node = entries_.extract(found);
        // Assigning a plain pen destroys the old object now rather than when the node is reused.
        node.mapped().object = Pen{};
        spareNodes_.push_back(std::move(node));
    }
    assert(counted_ >= 0);
    return true;
}

bool HandleTable::IsCounted(WORD handle) const {
    const Entry* entry = byHandle_[handle];
    return entry && entry->counted == Counted::Yes;
}

}  // namespace win16
