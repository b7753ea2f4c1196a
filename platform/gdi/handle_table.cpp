#include "gdi/handle_table.h"

namespace win16 {

WORD HandleTable::Insert(GdiObject object, Counted counted) {
    if (entries_.size() >= 0x10000u - kFirstHandle) return 0;
    auto advance = [](WORD handle) { return handle == 0xFFFF ? kFirstHandle : static_cast<WORD>(handle + 1); };
    // Walk on from the last number handed out, wrapping past 0xFFFF.
    while (entries_.contains(next_)) next_ = advance(next_);
    const WORD handle = next_;
    next_ = advance(next_);
    entries_.emplace(handle, Entry{std::move(object), counted});
    if (counted == Counted::Yes) ++counted_;
    return handle;
}

bool HandleTable::Remove(WORD handle) {
    auto found = entries_.find(handle);
    if (found == entries_.end()) return false;
    if (found->second.counted == Counted::Yes) --counted_;
    entries_.erase(found);
    assert(counted_ >= 0);
    return true;
}

GdiObject* HandleTable::Find(WORD handle) {
    auto found = entries_.find(handle);
    return found == entries_.end() ? nullptr : &found->second.object;
}

bool HandleTable::IsCounted(WORD handle) const {
    auto found = entries_.find(handle);
    return found != entries_.end() && found->second.counted == Counted::Yes;
}

}  // namespace win16
