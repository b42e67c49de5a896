/*
 * Checks the settings of the binding and bound-field dialogs and returns the first failure along
 * with the control to focus. It also packs a bound field's horizontal and vertical alignment into
 * one number and unpacks it again.
 */
#include "designer/dialogs/BindDlg.h"

CDialogCheck CBindFields::Check() const
{
    if (strName.IsEmpty())
        return CDialogCheck::Fail("绑定名称不能为空!", kIdcBindName);
    if (!strConnName.IsEmpty() && strDataSetName.IsEmpty())
        return CDialogCheck::Fail("您已经选择了链接对象, 需要选择对应的记录集.", kIdcBindDataSet);
    // -1 leaves the start to the bound fields; any other start is a cell.
    if (nStartRow < -1)
        return CDialogCheck::Fail("起始行不能小于0! (-1 表示由绑定字段决定起始位置)", kIdcBindStartRow);
    if (nStartCol < -1)
        return CDialogCheck::Fail("起始列不能小于0! (-1 表示由绑定字段决定起始位置)", kIdcBindStartCol);
    return CDialogCheck();
}

// A horizontal value outside 0–2, or a vertical value other than 1 or 2, becomes 0. For example,
// horizontal 2 with vertical 1 gives 2 + 4 = 6.
LONG EncodeFieldAlign(int horizontal, int vertical)
{
    const LONG h = horizontal >= 0 && horizontal <= 2 ? horizontal : 0;
    const LONG v = vertical == 1 ? 4 : (vertical == 2 ? 8 : 0);
    return h + v;
}

// Works by testing bits, so 6 decodes to horizontal 2 and vertical 1. If both low bits are set
// (3), the value reads as 2.
void DecodeFieldAlign(LONG align, int& horizontal, int& vertical)
{
    horizontal = (align & 2) != 0 ? 2 : ((align & 1) != 0 ? 1 : 0);
    vertical = (align & 8) != 0 ? 2 : ((align & 4) != 0 ? 1 : 0);
}

CDialogCheck CFieldFields::Check() const
{
    if (strBindName.IsEmpty())
        return CDialogCheck::Fail("绑定名称不能为空!", kIdcFieldBindName);
    // Runs before the negative-type test, so an empty field with bind type 2 fails here first.
    if (strFieldName.IsEmpty() && nBindType == 2)
        return CDialogCheck::Fail("绑定字段为空时 , 绑定类型不能为字段绑定类型!", kIdcFieldBindType);
    if (nBindType < 0)
        return CDialogCheck::Fail("绑定类型不能为空!", kIdcFieldBindType);
    if (nRow < 0)
        return CDialogCheck::Fail("行号不能小于0!", kIdcFieldRow);
    if (nCol < 0)
        return CDialogCheck::Fail("列号不能小于0!", kIdcFieldCol);
    if (!strSourceConn.IsEmpty() && strSourceDataSet.IsEmpty())
        return CDialogCheck::Fail("您选择了数据源后,需要选择数据集!", kIdcFieldSourceDataSet);
    return CDialogCheck();
}
