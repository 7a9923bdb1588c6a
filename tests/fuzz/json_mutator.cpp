// Nearly every change of a byte spoils JSON, and cJSON gives the fuzzer no coverage to learn from. So half of
// the mutations change one whole value, wherever in the input it stands, and leave the syntax intact.
#include <cstdint>
#include <random>
#include <vector>

#include "base/json.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* pbyInput, size_t uSize, size_t uMaxSize);

namespace {

// clang-format off
constexpr const char* kOddValues[] = {
    "0", "1", "2", "3", "9", "33", "-1", "0.5", "65536", "2097151", "2147483647", "-2147483648", "4294967295",
    "9223372036854775808", "1e999", "-1e999", "null", "true", "[]", "[{}]", "[1]", "{}", R"("")", R"("1")",
    R"("-99999999999999999999")", R"("%s%n")", R"("\u4eac\"\\")"};
// clang-format on

// Members, and the first items of arrays.
std::vector<std::string_view> valuesIn(std::string_view svText)
{
    std::vector<std::string_view> lstValues;
    for (size_t i = 1; i < svText.size(); ++i) {
        if (svText[i - 1] != ':' && svText[i - 1] != '[')
            continue;
        const char* pcEnd = nullptr;
        if (cJSON* pValue = cJSON_ParseWithLengthOpts(&svText[i], svText.size() - i, &pcEnd, false)) {
            lstValues.emplace_back(&svText[i], pcEnd - &svText[i]);
            cJSON_Delete(pValue);
        }
    }
    return lstValues;
}

// More items than a record has room for, a longer text than a field holds, or a value of any other kind.
std::string replacementOf(std::string_view svValue, bool bItem, std::minstd_rand& oRandom)
{
    if (bItem && oRandom() % 2) {
        std::string strItems(svValue);
        for (size_t uMore = 1 + oRandom() % (2 << oRandom() % 6); uMore > 0; --uMore)
            strItems.append(",").append(svValue);
        return strItems;
    }
    if (oRandom() % 4 == 0)
        return '"' + std::string((8 << oRandom() % 8) + oRandom() % 3 - 1, 'A') + '"';
    return kOddValues[oRandom() % std::size(kOddValues)];
}

} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* pbyInput, size_t uSize, size_t uMaxSize, unsigned udwSeed)
{
    std::minstd_rand oRandom(udwSeed);
    std::string strText(pbyInput, pbyInput + uSize);
    const auto lstValues = oRandom() % 2 ? valuesIn(strText) : std::vector<std::string_view>();
    if (!lstValues.empty()) {
        const std::string_view svValue = lstValues[oRandom() % lstValues.size()];
        const size_t uAt = svValue.data() - strText.data();
        strText.replace(uAt, svValue.size(), replacementOf(svValue, strText[uAt - 1] == '[', oRandom));
        if (strText.size() <= uMaxSize)
            return strText.copy(reinterpret_cast<char*>(pbyInput), uMaxSize);
    }
    return LLVMFuzzerMutate(pbyInput, uSize, uMaxSize);
}
