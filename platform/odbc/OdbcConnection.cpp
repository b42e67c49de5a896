// The ODBC calls of the database service, the same code on both builds:
// unixODBC on the host, odbc32 on Windows and under Wine. Only the wide (W)
// entry points are called: Wine implements no ANSI-suffixed ones, and wide
// text is the one road that keeps Chinese text whole. SQLWCHAR is 16 bits on
// both.
#include "platform/odbc/OdbcRaw.h"

#include "base/NonFiniteNumber.h"

#ifdef _WIN32
#include "base/WinTypes.h"      // the system types sql.h needs on Windows
#endif
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>

// Wide and Utf16 copy one 16-bit unit per element with no conversion, which gives correct text
// only because SQLWCHAR and char16_t have the same width.
static_assert(sizeof(SQLWCHAR) == 2, "the database service passes UTF-16 text");

namespace odbcraw {
namespace {

bool Succeeded(SQLRETURN rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

std::basic_string<SQLWCHAR> Wide(const std::u16string& text)
{
    return std::basic_string<SQLWCHAR>(text.begin(), text.end());
}

std::u16string Utf16(const SQLWCHAR* text, size_t length)
{
    return std::u16string(text, text + length);
}

// The first diagnostic record of a handle.
void ReadDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, Error& error)
{
    // Reset first, so that every early return leaves an empty error rather than a stale one.
    error = Error();
    if (handle == SQL_NULL_HANDLE)
        return;
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLWCHAR message[1024] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, 1, state, &native, message,
                                        static_cast<SQLSMALLINT>(sizeof message / sizeof message[0]), &length);
    if (!Succeeded(rc))
        return;
    // A SQLSTATE is five characters; the sixth slot only holds the terminator the driver writes.
    error.state = Utf16(state, 5);
    error.native = static_cast<long>(native);
    size_t n = 0;
    // The length is found by scanning for the terminator, bounded by the buffer. A message longer
    // than 1023 characters is cut, and the reported length can then exceed what the buffer holds.
    while (n < sizeof message / sizeof message[0] && message[n] != 0)
        ++n;
    error.message = Utf16(message, n);
}

#ifndef _WIN32
// unixODBC hands wide text to a driver of narrow entry points (the SQLite
// driver is one) through the character set of LC_CTYPE, chosen when the
// call; the C locale has no Chinese. Connections and statements run under
// UTF-8, what the drivers speak, and the locale is put back after each.
class Utf8CharacterSet {
public:
    // The current name is copied before the switch because the string setlocale returns may be
    // overwritten by the next setlocale call. If neither UTF-8 locale exists, LC_CTYPE stays as it
    // was.
    Utf8CharacterSet()
    {
        const char* current = std::setlocale(LC_CTYPE, nullptr);
        m_saved = current != nullptr ? current : "C";
        if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
            std::setlocale(LC_CTYPE, "en_US.UTF-8");
    }
    // Restores the saved locale when the object leaves scope, including when an exception passes
    // through.
    ~Utf8CharacterSet() { std::setlocale(LC_CTYPE, m_saved.c_str()); }

private:
    std::string m_saved;
};
#endif

std::u16string Ascii(const char* text)
{
    // Each byte becomes one UTF-16 unit, so this suits only 7-bit ASCII text such as the fixed
    // messages here.
    return std::u16string(text, text + std::strlen(text));
}

// Reads a long value in pieces until the driver has given it all. False on
// a failure; isNull set for a null.
bool ReadWideText(SQLHSTMT stmt, SQLUSMALLINT column, std::u16string& out, bool& isNull)
{
    out.clear();
    isNull = false;
    SQLWCHAR buffer[2048];
    // One unit is kept for the terminator the driver always writes, so each piece holds at most
    // 2047 characters.
    const size_t capacity = sizeof buffer / sizeof buffer[0] - 1;   // less the terminator
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(stmt, column, SQL_C_WCHAR, buffer, sizeof buffer, &indicator);
        // SQL_NO_DATA means the column has already been read whole, and whatever was gathered is
        // the value.
        if (rc == SQL_NO_DATA)
            return true;
        if (!Succeeded(rc))
            return false;
        if (indicator == SQL_NULL_DATA) {
            isNull = true;
            return true;
        }
        size_t got = capacity;
        // The indicator counts the bytes still to come. For example, with 3000 characters the
        // first call reports 6000 bytes, so 2047 units are kept and the call returns
        // SQL_SUCCESS_WITH_INFO. The second call reports 1906 bytes, 953 units are kept, it
        // returns SQL_SUCCESS, and the loop ends with all 3000 characters. When the driver gives
        // SQL_NO_TOTAL, a full piece is assumed.
        if (indicator != SQL_NO_TOTAL && indicator >= 0 &&
            static_cast<size_t>(indicator) / sizeof(SQLWCHAR) <= capacity)
            got = static_cast<size_t>(indicator) / sizeof(SQLWCHAR);
        out.append(buffer, buffer + got);
        if (rc == SQL_SUCCESS)
            return true;
    }
}

bool ReadBytes(SQLHSTMT stmt, SQLUSMALLINT column, std::vector<unsigned char>& out, bool& isNull)
{
    out.clear();
    isNull = false;
    unsigned char buffer[4096];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(stmt, column, SQL_C_BINARY, buffer, sizeof buffer, &indicator);
        if (rc == SQL_NO_DATA)
            return true;
        if (!Succeeded(rc))
            return false;
        if (indicator == SQL_NULL_DATA) {
            isNull = true;
            return true;
        }
        // Binary data has no terminator, so the whole 4096-byte buffer is used. For example, 5000
        // bytes arrive as 4096 and then 904.
        size_t got = sizeof buffer;
        if (indicator != SQL_NO_TOTAL && indicator >= 0 && static_cast<size_t>(indicator) <= sizeof buffer)
            got = static_cast<size_t>(indicator);
        out.insert(out.end(), buffer, buffer + got);
        if (rc == SQL_SUCCESS)
            return true;
    }
}

// Reads a fixed-size value into v; a null leaves the kind Null.
template <typename T>
bool ReadFixed(SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT cType, T& v, Value& value, Value::Kind kind)
{
    SQLLEN indicator = 0;
    const SQLRETURN rc = SQLGetData(stmt, column, cType, &v, sizeof v, &indicator);
    if (!Succeeded(rc))
        return false;
    // On a null the fields of v keep their zero start values, so the copies the caller makes
    // afterwards are zeros.
    value.kind = indicator == SQL_NULL_DATA ? Value::Null : kind;
    return true;
}

// One value of the current row, read by its column's SQL type.
bool ReadValue(SQLHSTMT stmt, SQLUSMALLINT column, int sqlType, Value& value)
{
    // Resetting is needed because Run reuses one row vector for every fetched row.
    value = Value();
    switch (sqlType) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT: {
        SQLBIGINT v = 0;
        if (!ReadFixed(stmt, column, SQL_C_SBIGINT, v, value, Value::Integer))
            return false;
        value.integer = static_cast<std::int64_t>(v);
        return true;
    }
    case SQL_BIT: {
        unsigned char v = 0;
        if (!ReadFixed(stmt, column, SQL_C_BIT, v, value, Value::Boolean))
            return false;
        // Any nonzero bit is stored as exactly 1.
        value.integer = v != 0 ? 1 : 0;
        return true;
    }
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: {
        double v = 0.0;
        if (!ReadFixed(stmt, column, SQL_C_DOUBLE, v, value, Value::Double))
            return false;
        value.number = v;
        // Only non-null values reach this test, because a null has already set the kind to Null.
        if (value.kind == Value::Double && !std::isfinite(v)) {
            // Infinity or NaN: kept as the text the database gives for it
            // (a driver that answers a second read of the column with its
            // text), else as its word, read like a decimal's digits.
            bool isNull = false;
            if (!ReadWideText(stmt, column, value.text, isNull) || isNull || value.text.empty())
                value.text = Ascii(NonFiniteNumberWord(v));
            value.kind = Value::Decimal;
        }
        return true;
    }
    case SQL_TYPE_DATE:
    case SQL_DATE: {
        SQL_DATE_STRUCT v = {};
        if (!ReadFixed(stmt, column, SQL_C_TYPE_DATE, v, value, Value::Date))
            return false;
        value.year = v.year;
        value.month = v.month;
        value.day = v.day;
        return true;
    }
    case SQL_TYPE_TIME:
    case SQL_TIME: {
        SQL_TIME_STRUCT v = {};
        if (!ReadFixed(stmt, column, SQL_C_TYPE_TIME, v, value, Value::Time))
            return false;
        value.hour = v.hour;
        value.minute = v.minute;
        value.second = v.second;
        return true;
    }
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: {
        SQL_TIMESTAMP_STRUCT v = {};
        if (!ReadFixed(stmt, column, SQL_C_TYPE_TIMESTAMP, v, value, Value::Timestamp))
            return false;
        value.year = v.year;
        value.month = v.month;
        value.day = v.day;
        value.hour = v.hour;
        value.minute = v.minute;
        value.second = v.second;
        // The ODBC fraction counts nanoseconds.
        value.fraction = static_cast<unsigned>(v.fraction);
        return true;
    }
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: {
        bool isNull = false;
        if (!ReadBytes(stmt, column, value.bytes, isNull))
            return false;
        value.kind = isNull ? Value::Null : Value::Binary;
        return true;
    }
    default: {
        // Text, and exact numerics as their digits.
        bool isNull = false;
        if (!ReadWideText(stmt, column, value.text, isNull))
            return false;
        // NUMERIC and DECIMAL keep their digits as text, tagged Decimal so the caller can tell
        // them from plain text.
        value.kind = isNull ? Value::Null
                            : (sqlType == SQL_NUMERIC || sqlType == SQL_DECIMAL) ? Value::Decimal : Value::Text;
        return true;
    }
    }
}

bool Run(SQLHSTMT stmt, const std::u16string& text, RowSink& sink, Error& error)
{
    std::basic_string<SQLWCHAR> sql = Wide(text);
    // The length is passed in characters, so no terminator is needed.
    SQLRETURN rc = SQLExecDirectW(stmt, &sql[0], static_cast<SQLINTEGER>(sql.size()));
    // A statement that touched no rows has run: it answers no data.
    if (rc == SQL_NO_DATA)
        return true;
    if (!Succeeded(rc)) {
        ReadDiagnostics(SQL_HANDLE_STMT, stmt, error);
        return false;
    }
    SQLSMALLINT count = 0;
    if (!Succeeded(SQLNumResultCols(stmt, &count))) {
        ReadDiagnostics(SQL_HANDLE_STMT, stmt, error);
        return false;
    }
    std::vector<Column> columns;
    for (SQLSMALLINT c = 1; c <= count; ++c) {
        SQLWCHAR name[256] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = SQL_NULLABLE_UNKNOWN;
        rc = SQLDescribeColW(stmt, static_cast<SQLUSMALLINT>(c), name,
                             static_cast<SQLSMALLINT>(sizeof name / sizeof name[0]), &nameLength, &type, &size,
                             &digits, &nullable);
        if (!Succeeded(rc)) {
            ReadDiagnostics(SQL_HANDLE_STMT, stmt, error);
            return false;
        }
        Column column;
        const size_t held = sizeof name / sizeof name[0] - 1;
        // nameLength is in characters and may exceed the buffer when the name was cut. A
        // 300-character name, for example, keeps 255 characters.
        column.name = Utf16(name, std::min<size_t>(nameLength < 0 ? 0 : static_cast<size_t>(nameLength), held));
        column.sqlType = type;
        column.size = static_cast<std::uint64_t>(size);
        column.digits = digits;
        // SQL_NULLABLE_UNKNOWN counts as nullable; only SQL_NO_NULLS does not.
        column.nullable = nullable != SQL_NO_NULLS;
        columns.push_back(column);
    }
    sink.Columns(columns);
    // A statement with no result set, such as an INSERT, has zero columns and finishes here
    // without fetching.
    if (columns.empty())
        return true;
    std::vector<Value> row(columns.size());
    for (;;) {
        rc = SQLFetch(stmt);
        if (rc == SQL_NO_DATA)
            return true;
        if (!Succeeded(rc)) {
            ReadDiagnostics(SQL_HANDLE_STMT, stmt, error);
            return false;
        }
        // Columns are read left to right, in the ascending order SQLGetData requires of a driver
        // that does not allow any order.
        for (size_t c = 0; c < row.size(); ++c) {
            if (!ReadValue(stmt, static_cast<SQLUSMALLINT>(c + 1), columns[c].sqlType, row[c])) {
                ReadDiagnostics(SQL_HANDLE_STMT, stmt, error);
                return false;
            }
        }
        if (!sink.Row(row)) {
            // The driver's diagnostics do not describe a refusal by the sink, so only the lostRows
            // flag is reported.
            error = Error();
            error.lostRows = true;
            return false;
        }
    }
}

}  // namespace

Connection::Connection() = default;

Connection::~Connection()
{
    // Close frees every handle the connection still holds.
    Close();
}

bool Connection::Open(const std::u16string& connection, int timeOutSeconds, Error& error)
{
    // Closing first means reopening a connection frees the handles of the earlier one.
    Close();
    error = Error();
#ifndef _WIN32
    Utf8CharacterSet utf8;
#endif
    SQLHENV env = SQL_NULL_HANDLE;
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        error.message = Ascii("the ODBC driver manager is not available");
        return false;
    }
    m_env = env;
    // The ODBC version must be set on the environment before a connection handle can be allocated
    // under it.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC dbc = SQL_NULL_HANDLE;
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        ReadDiagnostics(SQL_HANDLE_ENV, env, error);
        // m_env is already set at this point, so Close frees the environment as well.
        Close();
        return false;
    }
    m_dbc = dbc;
    // A zero or negative timeout leaves the driver's own login timeout in place.
    if (timeOutSeconds > 0)
        SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT,
                          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(timeOutSeconds)), 0);
    std::basic_string<SQLWCHAR> wide = Wide(connection);
    // A terminator is appended, but the length passed excludes it.
    wide.push_back(0);
    SQLWCHAR out[1024];
    SQLSMALLINT outLength = 0;
    const SQLRETURN rc = SQLDriverConnectW(dbc, nullptr, &wide[0], static_cast<SQLSMALLINT>(wide.size() - 1), out,
                                           static_cast<SQLSMALLINT>(sizeof out / sizeof out[0]), &outLength,
                                           SQL_DRIVER_NOPROMPT);
    if (!Succeeded(rc)) {
        ReadDiagnostics(SQL_HANDLE_DBC, dbc, error);
        if (error.message.empty())
            error.message = Ascii(("the driver manager answered " + std::to_string(static_cast<int>(rc))).c_str());
        Close();
        return false;
    }
    m_open = true;
    return true;
}

void Connection::Close()
{
    if (m_dbc != nullptr) {
        // A handle that never connected is freed without SQLDisconnect.
        if (m_open)
            SQLDisconnect(static_cast<SQLHDBC>(m_dbc));
        SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(m_dbc));
        m_dbc = nullptr;
    }
    if (m_env != nullptr) {
        SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(m_env));
        m_env = nullptr;
    }
    m_open = false;
}

bool Connection::Execute(const std::u16string& sql, RowSink& sink, Error& error)
{
    error = Error();
    if (!m_open) {
        error.message = Ascii("the connection is not open");
        return false;
    }
    SQLHSTMT stmt = SQL_NULL_HANDLE;
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(m_dbc), &stmt))) {
        ReadDiagnostics(SQL_HANDLE_DBC, static_cast<SQLHDBC>(m_dbc), error);
        return false;
    }
#ifndef _WIN32
    // The locale object is declared before hold, so it is destroyed after it. The statement is
    // therefore freed while UTF-8 is still in force, and the locale is restored last.
    Utf8CharacterSet utf8;
#endif
    // The statement goes whatever ends the fetch, running out of memory too.
    struct StatementHandle {
        SQLHSTMT handle;
        ~StatementHandle() { SQLFreeHandle(SQL_HANDLE_STMT, handle); }
    } hold{stmt};
    return Run(stmt, sql, sink, error);
}

}  // namespace odbcraw
