// The database service over the ODBC calls of OdbcConnection.cpp: code page
// 936 text in and out, rows turned into CDbValue.
#include "base/Cp936.h"
#include "platform/Database.h"
#include "platform/odbc/OdbcRaw.h"

namespace {

// The UTF-16 text becomes code page 936 bytes and is then built into a CString from a C string.
CString Narrow(const std::u16string& text)
{
    return CString(cp936::FromUtf16(text).c_str());
}

void TakeError(const odbcraw::Error& raw, CADOException& error)
{
    error.strState = Narrow(raw.state);
    error.nNativeCode = raw.native;
    // The source is always the fixed word ODBC, whatever driver answered.
    error.strSource = "ODBC";
    error.strMessage = Narrow(raw.message);
}

// Only kinds with no direct Add call in ResultSink::Row reach this: Decimal, Date, Time and
// Timestamp. A Null, or any kind not listed, gives a default CDbValue.
CDbValue Convert(const odbcraw::Value& v)
{
    switch (v.kind) {
    case odbcraw::Value::Integer: return CDbValue::MakeInteger(v.integer);
    case odbcraw::Value::Double: return CDbValue::MakeDouble(v.number);
    case odbcraw::Value::Boolean: return CDbValue::MakeBoolean(v.integer != 0);
    case odbcraw::Value::Text: return CDbValue::MakeText(Narrow(v.text));
    case odbcraw::Value::Decimal: return CDbValue::MakeDecimal(Narrow(v.text));
    case odbcraw::Value::Date: return CDbValue::MakeDate(v.year, v.month, v.day);
    case odbcraw::Value::Time: return CDbValue::MakeTime(v.hour, v.minute, v.second);
    case odbcraw::Value::Timestamp:
        return CDbValue::MakeTimestamp(v.year, v.month, v.day, v.hour, v.minute, v.second, v.fraction);
    case odbcraw::Value::Binary: return CDbValue::MakeBinary(std::vector<BYTE>(v.bytes.begin(), v.bytes.end()));
    default: return CDbValue();
    }
}

// Takes the fetched rows into the result's compact table, each value as
// it comes.
class ResultSink : public odbcraw::RowSink {
public:
    explicit ResultSink(CDbResult& result) : m_result(result) {}
    void Columns(const std::vector<odbcraw::Column>& columns) override
    {
        for (const odbcraw::Column& c : columns) {
            CDbColumn column;
            column.strName = Narrow(c.name);
            column.nSqlType = c.sqlType;
            // A size above the int range is capped. For example, 4294967295 becomes 2147483647.
            column.nSize = c.size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(c.size);
            column.nDecimalDigits = c.digits;
            column.bNullable = c.nullable;
            m_result.columns.push_back(column);
        }
        // Run calls Columns once per statement, before any Row, so the table is sized here before
        // the first value is added.
        m_result.rows.Reset(m_result.columns.size());
    }
    bool Row(const std::vector<odbcraw::Value>& values) override
    {
        CDbRows& rows = m_result.rows;
        for (const odbcraw::Value& v : values) {
            switch (v.kind) {
            case odbcraw::Value::Null: rows.AddNull(); break;
            case odbcraw::Value::Integer: rows.AddInteger(v.integer); break;
            case odbcraw::Value::Double: rows.AddDouble(v.number); break;
            case odbcraw::Value::Boolean: rows.AddBoolean(v.integer != 0); break;
            case odbcraw::Value::Text:
                // One member string is reused for each converted text value, and AddBytes is given
                // its bytes and length.
                m_text = cp936::FromUtf16(v.text);
                rows.AddBytes(CDbValue::Text, m_text.data(), m_text.size());
                break;
            case odbcraw::Value::Binary:
                rows.AddBytes(CDbValue::Binary, reinterpret_cast<const char*>(v.bytes.data()), v.bytes.size());
                break;
            default: rows.AddValue(Convert(v)); break;
            }
        }
        rows.EndRow();
        // A table that could not take the row returns false, which ends the fetch and turns into
        // the lost-rows error.
        return !rows.Failed();
    }

private:
    CDbResult& m_result;
    std::string m_text;
};

class OdbcDatabase : public IDbConnection {
public:
    bool Open(const CString& strConnection, const CString& strUser, const CString& strPassword,
              int nTimeOutSeconds, CADOException& error) override
    {
        error = CADOException();
        // The string as it stands; a user name and password given apart are
        // added as the driver manager's own keywords.
        CString text = strConnection;
        // A non-empty string is given a semicolon when it lacks one, and the user name and
        // password are appended after it. For example, "DSN=x" with user "a" becomes
        // "DSN=x;UID=a;".
        if (!strUser.IsEmpty() || !strPassword.IsEmpty()) {
            if (!text.IsEmpty() && text[text.GetLength() - 1] != ';')
                text += ";";
            if (!strUser.IsEmpty())
                text += "UID=" + strUser + ";";
            if (!strPassword.IsEmpty())
                text += "PWD=" + strPassword + ";";
        }
        odbcraw::Error raw;
        // The explicit length converts the whole CString, as code page 936, into UTF-16.
        if (m_connection.Open(cp936::ToUtf16(static_cast<const char*>(text), text.GetLength()), nTimeOutSeconds,
                              raw))
            return true;
        TakeError(raw, error);
        return false;
    }

    void Close() override { m_connection.Close(); }
    bool IsOpen() const override { return m_connection.IsOpen(); }

    bool Execute(const CString& strSql, CDbResult& result, CADOException& error) override
    {
        // The result is cleared before the call and again after a failure, so rows fetched before
        // the failure are never returned.
        result = CDbResult();
        error = CADOException();
        ResultSink sink(result);
        odbcraw::Error raw;
        if (m_connection.Execute(cp936::ToUtf16(static_cast<const char*>(strSql), strSql.GetLength()), sink, raw))
            return true;
        result = CDbResult();
        // A refused row has no driver diagnostics, so it gets its own error instead of TakeError.
        if (raw.lostRows)
            SetDbRowsLostError(error);
        else
            TakeError(raw, error);
        return false;
    }

private:
    odbcraw::Connection m_connection;
};

}  // namespace

std::unique_ptr<IDbConnection> CreateOdbcDbConnection()
{
    // Each call makes a new connection object, which is closed until Open succeeds.
    return std::make_unique<OdbcDatabase>();
}
