// Helpers of the fill tests that read real databases: each test runs once
// per database (an SQLite file, then the test PostgreSQL cluster when one
// runs), asks the database itself for the answer it compares with, and sets
// up connections, data sets and binds on a sheet.
#pragma once

#include "../BindTestSheet.h"
#include "../DbTestUtil.h"

#include "model/ConnectionDefList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace bindtest {

constexpr const char* kCaption = " 分组合计 ";

// Runs body once per database: the SQLite file, then the PostgreSQL cluster
// when there is one. The name tells them apart in failures.
inline void ForEachDatabase(const char* tag, const std::function<void(const CString&, const std::string&)>& body)
{
    {
        dbtest::SqliteFile file(tag);
        SCOPED_TRACE("sqlite");
        body(file.ConnectionString(), "sqlite");
    }
    const CString pg = dbtest::PostgresConnectionString();
    if (!pg.IsEmpty()) {
        SCOPED_TRACE("postgresql");
        body(pg, "postgresql");
    }
}

// The rows of a query, each value as the database gives it.
inline std::vector<std::vector<CDbValue>> Query(const CString& connection, const std::string& sql)
{
    std::vector<std::vector<CDbValue>> out;
    auto db = CreateDbConnection();
    CADOException error;
    if (!db->Open(connection, CString(), CString(), 0, error)) {
        ADD_FAILURE() << "open: " << static_cast<const char*>(error.strMessage);
        return out;
    }
    CDbResult result;
    if (!db->Execute(sql.c_str(), result, error)) {
        ADD_FAILURE() << sql << ": " << static_cast<const char*>(error.strMessage);
        return out;
    }
    for (size_t r = 0; r < result.rows.GetRowCount(); ++r) {
        std::vector<CDbValue> row;
        for (size_t c = 0; c < result.rows.GetColumnCount(); ++c)
            row.push_back(result.rows.GetValue(r, c));
        out.push_back(row);
    }
    return out;
}

inline void RunSql(const CString& connection, const std::vector<std::string>& statements)
{
    for (const std::string& sql : statements)
        ASSERT_TRUE(dbtest::RunStatements(connection, {sql.c_str()})) << sql;
}

// The table "eleven": ids 1 to 11 in the groups A (1-4), B (5-8) and C
// (9-11), each with its id squared as v.
inline void MakeElevenTable(const CString& connection)
{
    std::vector<std::string> statements = {"CREATE TABLE eleven (id INTEGER, g VARCHAR(4), v INTEGER)"};
    for (int i = 1; i <= 11; ++i)
        statements.push_back("INSERT INTO eleven VALUES (" + std::to_string(i) + ", '" + "ABC"[(i - 1) / 4] +
                             "', " + std::to_string(i * i) + ")");
    RunSql(connection, statements);
}

// A connection "db" with the data set "rows" (both automatic), and a bind of
// that name (automatic) reading it with the given fields.
inline void AddModel(CGridCtrl& grid, const CString& connection, const std::string& sql)
{
    CConnectionDefList& list = grid.GetConnectionList();
    CConnectionDef* db = list.GetConnection("db");
    if (db == nullptr) {
        db = list.GetConnectionAt(list.AddConnection("db"));
        db->m_strConnectionString = connection;
        db->m_nOpenType = 1;
    }
    CDataSetDef* rows = db->GetDataSetAt(db->NewDataSet("rows"));
    rows->m_strSql = sql.c_str();
    rows->m_nOpenType = 1;
}

inline CBindInfo* AddBind(CGridCtrl& grid, const char* name, const char* dataSet, std::vector<CBindFieldInfo> fields,
                   short fillType = BFT_BODY, int startRow = -1)
{
    CBindInfo* bind = grid.GetBindList().AddBind(name, &grid);
    bind->SetDataSource("db", dataSet);
    bind->SetOpenType(1);
    bind->FillType = fillType;
    bind->nFillStartRow = startRow;
    for (const CBindFieldInfo& f : fields)
        bind->GetFieldList().AddField(f);
    return bind;
}

inline CBindFieldInfo GroupField(const char* name, int col)
{
    CBindFieldInfo f = Field(name, col);
    f.iGroup = 1;
    return f;
}

}  // namespace bindtest
