// The database service's ADO back end: the system's ADO objects reached by
// late-bound automation, by the names and argument orders of ADO's object
// model. A result is read whole when it opens, value by value from the
// recordset's Fields, and each value is kept in the form the ODBC back end
// gives for the same column: 64-bit integers, decimals and currency as their
// digits, dates as date, time or timestamp by the field's type, text, null.
#include "base/DateTime.h"
#include "platform/Automation.h"
#include "platform/Database.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// The arguments of an automation call, in the order the ADO member takes them.
typedef std::vector<AutomationValue> Args;

// ADO's constants the calls use.
enum : int {
    // Recordset opens pass a cursor type, a lock type and a command kind from these values. The
    // recordset's own CursorType and CursorLocation are put before Open.
    adOpenKeyset = 1,
    adOpenStatic = 3,
    adLockOptimistic = 3,
    adUseClient = 3,
    adCmdText = 1,
    adCmdTable = 2,
    adCmdStoredProc = 4,
    adCmdUnknown = 8,
    adStateClosed = 0,
};

// ADO's field types (DataTypeEnum) the values are read by.
enum : int {
    adSmallInt = 2, adInteger = 3, adSingle = 4, adDouble = 5, adCurrency = 6, adDate = 7, adBSTR = 8,
    adBoolean = 11, adDecimal = 14, adTinyInt = 16, adUnsignedTinyInt = 17, adUnsignedSmallInt = 18,
    adUnsignedInt = 19, adBigInt = 20, adUnsignedBigInt = 21, adGUID = 72, adBinary = 128, adChar = 129,
    adWChar = 130, adNumeric = 131, adDBDate = 133, adDBTime = 134, adDBTimeStamp = 135, adVarNumeric = 139,
    adVarChar = 200, adLongVarChar = 201, adVarWChar = 202, adLongVarWChar = 203, adVarBinary = 204,
    adLongVarBinary = 205,
};

// Read treats a column as nullable when either of these attribute bits is set.
const long adFldMayBeNull = 0x40;
const long adFldIsNullable = 0x20;

// The ODBC SQL type number of an ADO field type, so that a column reads the
// same whichever back end described it.
int SqlTypeOfAdoType(int type)
{
    // Unsigned types map to the next wider signed type: adUnsignedTinyInt to 5 and
    // adUnsignedSmallInt to 4. adUnsignedBigInt has no wider type and shares -5. Any type not
    // listed reads as 12.
    switch (type) {
    case adSmallInt: case adUnsignedTinyInt: return 5;
    case adInteger: case adUnsignedSmallInt: return 4;
    case adTinyInt: return -6;
    case adBigInt: case adUnsignedInt: case adUnsignedBigInt: return -5;
    case adSingle: return 7;
    case adDouble: return 8;
    case adCurrency: case adDecimal: case adNumeric: case adVarNumeric: return 3;
    case adBoolean: return -7;
    case adDate: case adDBTimeStamp: return 93;
    case adDBDate: return 91;
    case adDBTime: return 92;
    case adChar: return 1;
    case adWChar: return -8;
    case adVarWChar: case adBSTR: return -9;
    case adLongVarWChar: return -10;
    case adLongVarChar: return -1;
    case adBinary: return -2;
    case adVarBinary: return -3;
    case adLongVarBinary: return -4;
    case adGUID: return -11;
    default: return 12;
    }
}

CString CurrencyDigits(long long tenThousandths)
{
    // Negating through unsigned arithmetic keeps the most negative value from overflowing.
    const bool negative = tenThousandths < 0;
    const unsigned long long magnitude =
        negative ? 0ull - static_cast<unsigned long long>(tenThousandths) : static_cast<unsigned long long>(tenThousandths);
    char buffer[40];
    // Currency arrives as ten-thousandths: -12345 gives "-1.2345" and 5 gives "0.0005".
    std::snprintf(buffer, sizeof buffer, "%s%llu.%04llu", negative ? "-" : "", magnitude / 10000, magnitude % 10000);
    return CString(buffer);
}

// A value as the ODBC back end gives it for a column of this ADO type.
CDbValue ValueOf(const AutomationValue& v, int type)
{
    switch (v.kind) {
    case AutomationValue::kInt:
        // Some columns arrive as integers, so the column's type decides: a boolean column gives a
        // boolean, and a single or double column gives a double.
        if (type == adBoolean)
            return CDbValue::MakeBoolean(v.nInt != 0);
        if (type == adDouble || type == adSingle)
            return CDbValue::MakeDouble(static_cast<double>(v.nInt));
        return CDbValue::MakeInteger(v.nInt);
    case AutomationValue::kBool:
        return CDbValue::MakeBoolean(v.nInt != 0);
    case AutomationValue::kDouble:
        return CDbValue::MakeDouble(v.dValue);
    case AutomationValue::kDecimal:
        return CDbValue::MakeDecimal(v.strText);
    case AutomationValue::kCurrency:
        // nInt holds the currency's ten-thousandths here, not an integer value.
        return CDbValue::MakeDecimal(CurrencyDigits(v.nInt));
    case AutomationValue::kDate: {
        // An invalid date gives null. A date column gives only the date and a time column only the
        // time; any other type, adDate included, gives a timestamp.
        const COleDateTime date(v.dValue);
        if (date.GetStatus() != COleDateTime::valid)
            return CDbValue::MakeNull();
        if (type == adDBDate)
            return CDbValue::MakeDate(date.GetYear(), date.GetMonth(), date.GetDay());
        if (type == adDBTime)
            return CDbValue::MakeTime(date.GetHour(), date.GetMinute(), date.GetSecond());
        return CDbValue::MakeTimestamp(date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(),
                                       date.GetMinute(), date.GetSecond());
    }
    case AutomationValue::kText:
        return CDbValue::MakeText(v.strText);
    default:
        return CDbValue::MakeNull();
    }
}

class CAdoDb : public IDbConnection {
public:
    // connection may be null; Open then reports it instead of calling it.
    explicit CAdoDb(AutomationObjectPtr connection) : m_connection(std::move(connection)) {}
    ~CAdoDb() override { Close(); }

    bool Open(const CString& strConnection, const CString& strUser, const CString& strPassword, int nTimeOutSeconds,
              CADOException& error) override
    {
        // Reopening first ends any earlier connection; error is reset so a success leaves it
        // empty.
        Close();
        error = CADOException();
        if (!m_connection) {
            error.strSource = "ADODB.Connection";
            error.strMessage = "no ADO connection object";
            return false;
        }
        // A timeout of 0 or less leaves the provider's own timeout untouched.
        if (nTimeOutSeconds > 0 &&
            !Put(m_connection, "ConnectionTimeout", AutomationValue::Int(nTimeOutSeconds), error))
            return false;
        AutomationValue ignored;
        // The arguments are connection string, user, password and an options value of 0. The
        // result is discarded.
        if (!Call(m_connection, "Open",
                  {AutomationValue::Text(strConnection), AutomationValue::Text(strUser),
                   AutomationValue::Text(strPassword), AutomationValue::Int(0)},
                  ignored, error))
            return false;
        // m_open becomes true only after a successful Open, so Execute and Close act only on a
        // connection that opened.
        m_open = true;
        return true;
    }

    void Close() override
    {
        if (!m_open)
            return;
        // Cleared before the provider's Close so that a failing Close still leaves the object
        // closed. Close's own result is ignored.
        m_open = false;
        AutomationValue state;
        // Close is called only when the provider reports the connection is not already closed.
        if (m_connection->GetProperty("State", Args(), state) >= 0 && state.AsInt() != adStateClosed) {
            AutomationValue ignored;
            m_connection->CallMethod("Close", Args(), ignored);
        }
    }

    bool IsOpen() const override { return m_open; }

    bool Execute(const CString& strSql, CDbResult& result, CADOException& error) override
    {
        return ExecuteCommand(strSql, kDbCommandText, result, error);
    }

    bool ExecuteCommand(const CString& strText, int nCommandType, CDbResult& result, CADOException& error) override
    {
        // Both outputs are reset first, so a failure never leaves an earlier result behind.
        result = CDbResult();
        error = CADOException();
        if (!m_open) {
            error.strSource = "ADODB.Connection";
            error.strMessage = "the connection is not open";
            return false;
        }
        // Command types outside kDbCommandUnknown to kDbCommandStoredProc are refused before any
        // ADO object is made.
        if (nCommandType < kDbCommandUnknown || nCommandType > kDbCommandStoredProc) {
            error.strMessage = "unknown command type";
            return false;
        }
        AutomationObjectPtr rs;
        // A partial result is discarded on failure, and a recordset that did open is still closed.
        if (!OpenRecordset(strText, nCommandType, rs, error) || !Read(rs, result, error)) {
            result = CDbResult();
            if (rs) {
                AutomationValue ignored;
                rs->CallMethod("Close", Args(), ignored);
            }
            return false;
        }
        // The rows were copied whole by Read, so the recordset can close at once.
        AutomationValue ignored;
        rs->CallMethod("Close", Args(), ignored);
        return true;
    }

    DbBackEnd GetBackEnd() const override { return DbBackEnd::Ado; }

private:
    bool OpenRecordset(const CString& strText, int nCommandType, AutomationObjectPtr& rs, CADOException& error)
    {
        // Each open passes the connection as an automation object argument.
        const AutomationValue connection = AutomationValue::Object(m_connection);
        AutomationValue out;
        // A stored procedure runs through an ADODB.Command and takes the recordset its Execute
        // returns.
        if (nCommandType == kDbCommandStoredProc) {
            AutomationObjectPtr command = PlatformCreateAutomationObject("ADODB.Command");
            if (!command)
                return Missing("ADODB.Command", error);
            // CursorLocation is put on the connection, not the command, and stays adUseClient for
            // the connection's later calls.
            if (!Put(command, "ActiveConnection", connection, error) ||
                !Put(command, "CommandText", AutomationValue::Text(strText), error) ||
                !Put(command, "CommandType", AutomationValue::Int(adCmdStoredProc), error) ||
                !Put(m_connection, "CursorLocation", AutomationValue::Int(adUseClient), error) ||
                !Call(command, "Execute", Args(), out, error))
                return false;
            rs = out.object;
            if (!rs) {
                error.strSource = "ADODB.Command";
                error.strMessage = "Execute gave no recordset";
                return false;
            }
            return true;
        }
        // Text, table and unknown commands open a new ADODB.Recordset with a static client-side
        // cursor.
        rs = PlatformCreateAutomationObject("ADODB.Recordset");
        if (!rs)
            return Missing("ADODB.Recordset", error);
        if (!Put(rs, "CursorType", AutomationValue::Int(adOpenStatic), error) ||
            !Put(rs, "CursorLocation", AutomationValue::Int(adUseClient), error))
            return false;
        Args args;
        // A table opens with a keyset cursor and adCmdTable; every other type passes adCmdUnknown
        // and leaves the kind to the provider.
        if (nCommandType == kDbCommandTable)
            args = {AutomationValue::Text(strText), connection, AutomationValue::Int(adOpenKeyset),
                    AutomationValue::Int(adLockOptimistic), AutomationValue::Int(adCmdTable)};
        else
            args = {AutomationValue::Text(strText), connection, AutomationValue::Int(adOpenStatic),
                    AutomationValue::Int(adLockOptimistic), AutomationValue::Int(adCmdUnknown)};
        return Call(rs, "Open", args, out, error);
    }

    // Every field's description, then every record.
    bool Read(const AutomationObjectPtr& rs, CDbResult& result, CADOException& error)
    {
        // A statement that gives no rows returns true with no columns and no rows.
        AutomationValue state;
        if (!Get(rs, "State", Args(), state, error))
            return false;
        // A statement that gives no rows leaves the recordset closed.
        if (state.AsInt() == adStateClosed)
            return true;
        AutomationValue fieldsValue, count;
        if (!Get(rs, "Fields", Args(), fieldsValue, error))
            return false;
        if (!fieldsValue.object)
            return NoObject("Fields", error);
        const AutomationObjectPtr fields = fieldsValue.object;
        if (!Get(fields, "Count", Args(), count, error))
            return false;
        const long long n = count.AsInt();
        std::vector<AutomationObjectPtr> items;
        std::vector<int> types;
        // Each field's object and type are kept so that a row reads only each field's Value. For
        // example, 3 fields and 2 records take 6 Value reads, 3 EOF checks and 2 MoveNext calls.
        for (long long i = 0; i < n; ++i) {
            AutomationValue item, name, type, size, attributes, scale;
            if (!Get(fields, "Item", {AutomationValue::Int(i)}, item, error))
                return false;
            if (!item.object)
                return NoObject("Fields.Item", error);
            if (!Get(item.object, "Name", Args(), name, error) || !Get(item.object, "Type", Args(), type, error) ||
                !Get(item.object, "DefinedSize", Args(), size, error) ||
                !Get(item.object, "Attributes", Args(), attributes, error))
                return false;
            CDbColumn column;
            column.strName = name.strText;
            column.nAdoType = static_cast<short>(type.AsInt());
            column.nSqlType = SqlTypeOfAdoType(column.nAdoType);
            const long long defined = size.AsInt();
            // DefinedSize is clamped to 0 through 0x7FFFFFFF before narrowing to int.
            column.nSize = defined < 0 ? 0 : defined > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(defined);
            // The scale where the provider gives one.
            if (item.object->GetProperty("NumericScale", Args(), scale) >= 0 && scale.IsNumeric())
                column.nDecimalDigits = static_cast<int>(scale.AsInt());
            column.bNullable = (attributes.AsInt() & (adFldMayBeNull | adFldIsNullable)) != 0;
            result.columns.push_back(column);
            items.push_back(item.object);
            types.push_back(column.nAdoType);
        }
        // The row store is sized to the column count before any value is added, and each EndRow
        // closes one record.
        result.rows.Reset(result.columns.size());
        for (;;) {
            AutomationValue eof;
            if (!Get(rs, "EOF", Args(), eof, error))
                return false;
            if (eof.IsTrue())
                return true;
            for (size_t c = 0; c < items.size(); ++c) {
                AutomationValue value;
                if (!Get(items[c], "Value", Args(), value, error))
                    return false;
                result.rows.AddValue(ValueOf(value, types[c]));
            }
            result.rows.EndRow();
            // When the row store fails, the read stops with the lost-rows error instead of
            // returning a short result.
            if (result.rows.Failed()) {
                SetDbRowsLostError(error);
                return false;
            }
            AutomationValue ignored;
            // MoveNext advances to the next record, and the loop's next EOF check ends the read.
            if (!Call(rs, "MoveNext", Args(), ignored, error))
                return false;
        }
    }

    // A non-negative HRESULT is success. Otherwise Fail fills error and returns false, so all
    // three helpers return false on failure.
    bool Get(const AutomationObjectPtr& o, LPCTSTR name, const Args& args, AutomationValue& out, CADOException& error)
    {
        const HRESULT hr = o->GetProperty(name, args, out);
        return hr >= 0 || Fail(o, name, hr, error);
    }
    bool Put(const AutomationObjectPtr& o, LPCTSTR name, const AutomationValue& value, CADOException& error)
    {
        const HRESULT hr = o->PutProperty(name, value);
        return hr >= 0 || Fail(o, name, hr, error);
    }
    bool Call(const AutomationObjectPtr& o, LPCTSTR name, const Args& args, AutomationValue& out, CADOException& error)
    {
        const HRESULT hr = o->CallMethod(name, args, out);
        return hr >= 0 || Fail(o, name, hr, error);
    }

    static bool Missing(LPCTSTR progId, CADOException& error)
    {
        error.strSource = progId;
        error.strMessage = CString(progId) + " cannot be created";
        return false;
    }
    static bool NoObject(LPCTSTR what, CADOException& error)
    {
        error.strSource = "ADODB.Recordset";
        error.strMessage = CString(what) + " gave no object";
        return false;
    }

    // The error of a failed call: the provider's first error in the
    // connection's Errors collection when there is one, else the object's
    // own exception, else the call's code. Always false.
    bool Fail(const AutomationObjectPtr& o, LPCTSTR member, HRESULT hr, CADOException& error)
    {
        // The object's own fault is preferred when it carries a failure code; otherwise the call's
        // hr is used.
        const AutomationFault fault = o->GetLastFault();
        error = CADOException();
        error.nCode = fault.hr < 0 ? fault.hr : hr;
        error.strSource = fault.strSource;
        error.strMessage = fault.strDescription;
        AutomationValue errors, count, item, text;
        // Provider errors are read from the connection even when o is a recordset or command. Only
        // the first entry is used.
        if (m_connection->GetProperty("Errors", Args(), errors) >= 0 && errors.object &&
            errors.object->GetProperty("Count", Args(), count) >= 0 && count.AsInt() > 0 &&
            errors.object->GetProperty("Item", {AutomationValue::Int(0)}, item) >= 0 && item.object) {
            if (item.object->GetProperty("Description", Args(), text) >= 0 && text.kind == AutomationValue::kText)
                error.strMessage = text.strText;
            if (item.object->GetProperty("Source", Args(), text) >= 0 && text.kind == AutomationValue::kText)
                error.strSource = text.strText;
            if (item.object->GetProperty("SQLState", Args(), text) >= 0 && text.kind == AutomationValue::kText)
                error.strState = text.strText;
            if (item.object->GetProperty("NativeError", Args(), text) >= 0 && text.IsNumeric())
                error.nNativeCode = static_cast<long>(text.AsInt());
            AutomationValue ignored;
            // The collection is cleared so that a later failure does not report these errors
            // again.
            errors.object->CallMethod("Clear", Args(), ignored);
        }
        if (error.strMessage.IsEmpty()) {
            char buffer[96];
            // Casting through unsigned int prints a negative code as its 32-bit pattern, so member
            // Open and code 0x80040E14 give "Open failed (80040e14)".
            std::snprintf(buffer, sizeof buffer, "%s failed (%08lx)", member != nullptr ? member : "",
                          static_cast<unsigned long>(static_cast<unsigned int>(error.nCode)));
            error.strMessage = buffer;
        }
        return false;
    }

    // Shared by Fail, which reads provider errors from it for every object's failures.
    AutomationObjectPtr m_connection;
    bool m_open = false;
};

}  // namespace

std::unique_ptr<IDbConnection> CreateAdoDbConnection(std::shared_ptr<IAutomationObject> connection)
{
    // A null connection object is accepted; Open then fails with "no ADO connection object".
    return std::make_unique<CAdoDb>(std::move(connection));
}
