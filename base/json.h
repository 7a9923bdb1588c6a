// Building JSON, and moving records to and from it.
//
// A record's members are listed once, in wire order, and both directions walk that list:
//
//     constexpr auto kRuleMembers = [](auto& oMember, auto& stRule) {
//         oMember("MatchMode", stRule.MatchMode);
//         oMember.flag("ChineseIgnored", stRule.ChineseIgnored);
//     };
//     writeMembers(stRule, kRuleMembers).compact();
//     readMembers(pData, stRule, kRuleMembers);
#pragma once

#include <cJSON.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "base/handles.h"
#include "base/qrnsdk_func_json.h"
#include "base/text.h"

namespace ns_QrnSDK {

// Owns a JSON tree. Building throws std::bad_alloc rather than leave a member out.
class CJson
{
public:
    CJson() = default;
    static CJson object() { return built(cJSON_CreateObject()); }
    static CJson array() { return built(cJSON_CreateArray()); }
    // Empty unless the text begins with a JSON value; what follows that value is ignored. Throws
    // std::bad_alloc when the parser runs short of memory, which is no verdict on the text.
    static CJson parse(std::string_view svText);

    explicit operator bool() const { return m_pNode != nullptr; }
    const cJSON* get() const { return m_pNode.get(); }

    // The value is an integer, an array of uint32_t, a std::string, a text field or literal, or another tree,
    // which is moved in.
    template <typename Value>
    CJson&& add(const char* pszKey, Value&& value)
    {
        attach(pszKey, nodeOf(std::forward<Value>(value)));
        return std::move(*this);
    }
    template <typename Value>
    CJson&& append(Value&& value)
    {
        return add(nullptr, std::forward<Value>(value));
    }

    std::string compact() const { return print(cJSON_PrintUnformatted); }
    std::string formatted() const { return print(cJSON_Print); }

private:
    explicit CJson(cJSON* pNode) : m_pNode(pNode) {}
    static CJson built(cJSON* pNode);

    static CJson nodeOf(CJson&& oTree) { return std::move(oTree); }
    static CJson nodeOf(const std::string& strText) { return built(cJSON_CreateString(strText.c_str())); }
    template <size_t N>
    static CJson nodeOf(const char (&szField)[N])
    {
        return nodeOf(textOf(szField));
    }
    template <size_t N>
    static CJson nodeOf(const uint32_t (&audwField)[N])
    {
        CJson oArray = array();
        for (const uint32_t udwValue : audwField)
            oArray.append(udwValue);
        return oArray;
    }
    // As digits: cJSON would print it through a double, which changes long numbers.
    template <typename Integer, typename = std::enable_if_t<std::is_integral_v<Integer>>>
    static CJson nodeOf(Integer value)
    {
        return built(cJSON_CreateRaw(std::to_string(value).c_str()));
    }

    void attach(const char* pszKey, CJson oValue);
    std::string print(char* (*pfnPrint)(const cJSON*)) const;

    COwned<cJSON, cJSON_Delete> m_pNode;
};

// Null when it is missing, or when pObject is.
inline const cJSON* memberOf(const cJSON* pObject, const char* pszKey)
{
    return cJSON_GetObjectItem(pObject, pszKey);
}

// Calls fnItem(pItem, uIndex) for the first uRoom items at most, and returns how many those were.
template <typename Fn>
size_t forEachItem(const cJSON* pArray, size_t uRoom, const Fn& fnItem)
{
    size_t uCount = 0;
    for (const cJSON* pItem = pArray ? pArray->child : nullptr; pItem && uCount < uRoom; pItem = pItem->next)
        fnItem(pItem, uCount++);
    return uCount;
}

inline void readNumbers(const cJSON* pArray, uint32_t* pudwValues, size_t uRoom)
{
    forEachItem(pArray, uRoom,
                [&](const cJSON* pItem, size_t i) { pudwValues[i] = CJsonFunc::GetUIntFromJson(pItem); });
}

template <typename Record, typename Members>
void readMembers(const cJSON* pObject, Record& stRecord, const Members& fnMembers);
template <typename Record, typename Members>
CJson writeMembers(const Record& stRecord, const Members& fnMembers);
template <typename Record, typename Members>
size_t readArray(const cJSON* pArray, Record* pstRecords, size_t uRoom, const Members& fnMembers);
template <typename Record, typename Members>
CJson writeArray(const Record* pstRecords, size_t uCount, const Members& fnMembers);

// Picks the getter by the field's type. A missing member leaves its field unchanged.
class CMemberReader
{
public:
    explicit CMemberReader(const cJSON* pObject) : m_pObject(pObject) {}

    void operator()(const char* pszKey, int32_t& dwField) const
    {
        CJsonFunc::GetINT32(m_pObject, pszKey, dwField);
    }
    void operator()(const char* pszKey, uint32_t& udwField) const
    {
        CJsonFunc::GetUINT32(m_pObject, pszKey, udwField);
    }
    void operator()(const char* pszKey, int64_t& llField) const
    {
        CJsonFunc::GetINT64(m_pObject, pszKey, llField);
    }
    void operator()(const char* pszKey, std::string& strField) const
    {
        CJsonFunc::GetStdString(m_pObject, pszKey, strField);
    }
    template <size_t N>
    void operator()(const char* pszKey, char (&szField)[N]) const
    {
        CJsonFunc::GetString(m_pObject, pszKey, N, szField);
    }
    template <size_t N>
    void operator()(const char* pszKey, uint32_t (&audwField)[N]) const
    {
        readNumbers(memberOf(m_pObject, pszKey), audwField, N);
    }
    void flag(const char* pszKey, int32_t& bField) const { CJsonFunc::GetBool(m_pObject, pszKey, bField); }

    template <typename Record, typename Members>
    void object(const char* pszKey, Record& stRecord, const Members& fnMembers) const
    {
        if (const cJSON* pInner = memberOf(m_pObject, pszKey))
            readMembers(pInner, stRecord, fnMembers);
    }
    template <typename Record, size_t N, typename Members>
    void array(const char* pszKey, Record (&astRecords)[N], const Members& fnMembers) const
    {
        readArray(memberOf(m_pObject, pszKey), astRecords, N, fnMembers);
    }
    template <typename Value>
    void writeOnly(const char*, const Value&) const
    {}

private:
    const cJSON* m_pObject;
};

class CMemberWriter
{
public:
    explicit CMemberWriter(CJson& oObject) : m_oObject(oObject) {}

    template <typename Field>
    void operator()(const char* pszKey, const Field& field) const
    {
        m_oObject.add(pszKey, field);
    }
    void flag(const char* pszKey, int32_t bField) const { m_oObject.add(pszKey, bField); }

    template <typename Record, typename Members>
    void object(const char* pszKey, const Record& stRecord, const Members& fnMembers) const
    {
        m_oObject.add(pszKey, writeMembers(stRecord, fnMembers));
    }
    template <typename Record, size_t N, typename Members>
    void array(const char* pszKey, const Record (&astRecords)[N], const Members& fnMembers) const
    {
        m_oObject.add(pszKey, writeArray(astRecords, N, fnMembers));
    }
    // A member that the reader passes over.
    template <typename Value>
    void writeOnly(const char* pszKey, const Value& value) const
    {
        m_oObject.add(pszKey, value);
    }

private:
    CJson& m_oObject;
};

template <typename Record, typename Members>
void readMembers(const cJSON* pObject, Record& stRecord, const Members& fnMembers)
{
    const CMemberReader oMember(pObject);
    fnMembers(oMember, stRecord);
}

// Fills as many records as there are items, uRoom at most, and returns that number.
template <typename Record, typename Members>
size_t readArray(const cJSON* pArray, Record* pstRecords, size_t uRoom, const Members& fnMembers)
{
    return forEachItem(pArray, uRoom,
                       [&](const cJSON* pItem, size_t i) { readMembers(pItem, pstRecords[i], fnMembers); });
}

template <typename Record, typename Members>
CJson writeMembers(const Record& stRecord, const Members& fnMembers)
{
    CJson oObject = CJson::object();
    const CMemberWriter oMember(oObject);
    fnMembers(oMember, stRecord);
    return oObject;
}

template <typename Record, typename Members>
CJson writeArray(const Record* pstRecords, size_t uCount, const Members& fnMembers)
{
    CJson oArray = CJson::array();
    for (size_t i = 0; i < uCount; ++i)
        oArray.append(writeMembers(pstRecords[i], fnMembers));
    return oArray;
}

} // namespace ns_QrnSDK
