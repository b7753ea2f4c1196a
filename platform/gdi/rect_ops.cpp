// The rectangle helpers. They work on 16-bit fields, so results wrap as
// they would on the original system; right and bottom are exclusive.
#include <algorithm>

#include "win16/gdi.h"

namespace {

// Inverted rectangles count as empty too, not just those of zero width or height.
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

WIN16API void SetRect(LPRECT lprc, INT nLeft, INT nTop, INT nRight, INT nBottom) {
    if (lprc) *lprc = {nLeft, nTop, nRight, nBottom};
}

WIN16API void SetRectEmpty(LPRECT lprc) {
    if (lprc) *lprc = {0, 0, 0, 0};
}

WIN16API void CopyRect(LPRECT lprcDst, LPCRECT lprcSrc) {
    if (lprcDst && lprcSrc) *lprcDst = *lprcSrc;
}

WIN16API void OffsetRect(LPRECT lprc, INT x, INT y) {
    if (!lprc) return;
    // The sum is made in int and cut back to 16 bits by the cast, so 32767 moved by 1 becomes
    // -32768.
    lprc->left = static_cast<INT>(lprc->left + x);
    lprc->right = static_cast<INT>(lprc->right + x);
    lprc->top = static_cast<INT>(lprc->top + y);
    lprc->bottom = static_cast<INT>(lprc->bottom + y);
}

// Negative amounts shrink the rectangle and may turn it inside out: {0, 0, 10, 10} by -6 becomes
// {6, 6, 4, 4}, which Empty reports as empty.
WIN16API void InflateRect(LPRECT lprc, INT xAmt, INT yAmt) {
    if (!lprc) return;
    lprc->left = static_cast<INT>(lprc->left - xAmt);
    lprc->right = static_cast<INT>(lprc->right + xAmt);
    lprc->top = static_cast<INT>(lprc->top - yAmt);
    lprc->bottom = static_cast<INT>(lprc->bottom + yAmt);
}

WIN16API BOOL IntersectRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2) {
    if (!lprcDst || !lprcSrc1 || !lprcSrc2) return FALSE;
    // Built apart from the destination, so lprcDst may be one of the sources.
    const RECT r{std::max(lprcSrc1->left, lprcSrc2->left), std::max(lprcSrc1->top, lprcSrc2->top),
                 std::min(lprcSrc1->right, lprcSrc2->right), std::min(lprcSrc1->bottom, lprcSrc2->bottom)};
    // Rectangles that only share an edge end here: {0, 0, 10, 10} and {10, 0, 20, 10} give left =
    // right = 10.
    if (Empty(r)) {
        *lprcDst = {0, 0, 0, 0};
        return FALSE;
    }
    *lprcDst = r;
    return TRUE;
}

WIN16API BOOL UnionRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2) {
    if (!lprcDst || !lprcSrc1 || !lprcSrc2) return FALSE;
    const bool firstEmpty = Empty(*lprcSrc1), secondEmpty = Empty(*lprcSrc2);
    if (firstEmpty && secondEmpty) {
        *lprcDst = {0, 0, 0, 0};
        return FALSE;
    }
    // An empty rectangle must not stretch the union with its coordinates, so the other one is
    // taken as it is.
    if (firstEmpty || secondEmpty) {
        *lprcDst = firstEmpty ? *lprcSrc2 : *lprcSrc1;
        return TRUE;
    }
    *lprcDst = {std::min(lprcSrc1->left, lprcSrc2->left), std::min(lprcSrc1->top, lprcSrc2->top),
                std::max(lprcSrc1->right, lprcSrc2->right), std::max(lprcSrc1->bottom, lprcSrc2->bottom)};
    return TRUE;
}

// A null pointer counts as empty, while PtInRect and EqualRect answer FALSE for one.
WIN16API BOOL IsRectEmpty(LPCRECT lprc) { return !lprc || Empty(*lprc); }

WIN16API BOOL PtInRect(LPCRECT lprc, POINT pt) {
    return lprc && pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom;
}

// Compares coordinates, not areas: two empty rectangles at different places are unequal.
WIN16API BOOL EqualRect(LPCRECT lprc1, LPCRECT lprc2) {
    return lprc1 && lprc2 && lprc1->left == lprc2->left && lprc1->top == lprc2->top &&
           lprc1->right == lprc2->right && lprc1->bottom == lprc2->bottom;
}
