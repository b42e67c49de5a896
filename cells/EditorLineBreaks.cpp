/*
 * Shows a text with "\r\n" added at chosen places and keeps the place of every added byte, so the
 * added bytes can be told apart from the user's own. Show records the places. Follow carries them
 * across each later change of the shown text. Text then removes whatever added bytes are left.
 * Places are offsets into the shown text, and Follow must see every change in order, or they stop
 * pointing at the added bytes.
 */
#include "cells/EditorLineBreaks.h"

#include <algorithm>

CString CEditorLineBreaks::Show(const CString& text, const std::vector<int>& breaks)
{
    m_added.clear();
    const int length = text.GetLength();
    const char* p = text.GetString();
    std::vector<int> places;
    places.reserve(breaks.size());
    for (int place : breaks) {
        // Only places inside the text and rising are kept: for a text of length 10, breaks {0, 5,
        // 5, 3, 12} keep only {5}.
        if (place > 0 && place < length && (places.empty() || place > places.back()))
            places.push_back(place);
    }
    if (places.empty())
        return text;

    CString shown;
    // Each break adds two bytes, so the shown text is exactly this long.
    char* out = shown.GetBufferSetLength(length + 2 * static_cast<int>(places.size()));
    m_added.reserve(places.size() * 2);
    int from = 0;
    int at = 0;
    for (int place : places) {
        std::copy(p + from, p + place, out + at);
        at += place - from;
        // Both added bytes get a place: "abcdef" with break 3 shows as "abc\r\ndef", and m_added
        // becomes {3, 4}.
        m_added.push_back(at);
        out[at++] = '\r';
        m_added.push_back(at);
        out[at++] = '\n';
        from = place;
    }
    std::copy(p + from, p + length, out + at);
    shown.ReleaseBuffer(length + 2 * static_cast<int>(places.size()));
    return shown;
}

void CEditorLineBreaks::Follow(const CString& before, const CString& after, int nSelEndAfter)
{
    if (m_added.empty())
        return;
    const char* b = before.GetString();
    const char* a = after.GetString();
    const int lenB = before.GetLength();
    const int lenA = after.GetLength();
    const int shorter = std::min(lenB, lenA);
    int prefix = 0;
    while (prefix < shorter && b[prefix] == a[prefix])
        ++prefix;
    if (prefix == lenB && lenA == lenB)
        return;    // nothing changed
    int suffix = 0;
    while (suffix < shorter && b[lenB - 1 - suffix] == a[lenA - 1 - suffix])
        ++suffix;

    // What went in ends where the selection ends, when the text allows it;
    // else the change is taken where the texts first differ.
    int start;
    int kept;    // bytes after the change, the same in both
    // With before "ab" and after "abb", a selection end of 3 gives kept 0 and start 2. A selection
    // end of 2 gives kept 1 and start 1, taking the new "b" as typed at 1.
    if (nSelEndAfter >= 0 && nSelEndAfter <= lenA && lenA - nSelEndAfter <= suffix) {
        kept = lenA - nSelEndAfter;
        start = std::min(prefix, std::min(lenB, lenA) - kept);
    } else {
        start = prefix;
        kept = std::min(suffix, shorter - prefix);
    }
    // Places from start up to removedEnd lay in the replaced span and are dropped; places after it
    // move by the length change.
    const int removedEnd = lenB - kept;
    const int shift = lenA - lenB;

    std::vector<int> carried;
    carried.reserve(m_added.size());
    for (int place : m_added) {
        if (place < start)
            carried.push_back(place);
        else if (place >= removedEnd)
            carried.push_back(place + shift);
    }
    m_added.swap(carried);
}

CString CEditorLineBreaks::Text(const CString& shown) const
{
    if (m_added.empty())
        return shown;
    const char* p = shown.GetString();
    const int length = shown.GetLength();
    CString text;
    char* out = text.GetBufferSetLength(length);
    int at = 0;
    int from = 0;
    for (int place : m_added) {
        // Places at or past the shown end are stale and end the copy.
        if (place >= length)
            break;
        std::copy(p + from, p + place, out + at);
        at += place - from;
        // Skips the one added byte at this place.
        from = place + 1;
    }
    if (from < length) {
        std::copy(p + from, p + length, out + at);
        at += length - from;
    }
    text.ReleaseBuffer(at);
    return text;
}
