// The one instantiation of the interface over the control core that the
// designer tests share, and the recording grid's members.
#include "tests/designer/DesignerFixture.h"

template class TGridControlOver<CKivoSheetCtrl>;

namespace designertest {

RecordingGrid::~RecordingGrid() = default;

int RecordingGrid::GridAddPopuMenu(LONG style, LONG id, const CString& text)
{
    items.push_back({style, id, text.Str()});
    return TGridControlOver<CKivoSheetCtrl>::GridAddPopuMenu(style, id, text);
}

}  // namespace designertest
