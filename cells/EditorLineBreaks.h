// The line breaks the in-place editor adds to a long text it shows, kept
// apart from the text through every edit.
//
// The system's edit control places its caret by a 16-bit position, so it
// cannot show the caret on a line wider than about 32,000 pixels, and it
// wraps a paragraph in time that grows with the square of the paragraph's
// length. The editor therefore shows a long text cut into lines of its own:
// "\r\n" is added where a line is to end. The added characters are known by
// their place, not by what they are (the text may hold "\r\n" of its own, or
// any other bytes): after each change of the editor's text the places are
// carried over it, and the text the edit ends with is what is shown less the
// added characters that are left. A change that removes part of an added
// break leaves the rest of it counted as added.
#pragma once

#include "base/CString.h"

#include <vector>

class CEditorLineBreaks {
public:
    // The text as the editor shows it: "\r\n" added before each place in
    // breaks (byte offsets into the text, ascending, each above 0 and below
    // the text's length; any other is passed over). Forgets earlier places.
    CString Show(const CString& text, const std::vector<int>& breaks);

    // One change of the shown text from before to after. The selection
    // before and after the change tell where it was made when the change
    // alone could have been made in more places: what went in ends where the
    // selection after it ends (as after typing, pasting, deleting and
    // undoing).
    void Follow(const CString& before, const CString& after, int nSelEndAfter);

    // The shown text without the added characters.
    CString Text(const CString& shown) const;

    bool IsEmpty() const { return m_added.empty(); }
    void Clear() { m_added.clear(); }

private:
    std::vector<int> m_added;    // places of the added characters in the shown text, ascending
};
