// Every value type written to qbf, read back and written again gives the same bytes.
#include "qor_qbf.h"
#include "qor_valueTypes.h"
#include "qor_variableValue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>
#include <vector>

namespace {

// Header pass first, then the data pass with the same serializer. The bytes are copied out before
// end, since the buffer belongs to the serializer.
template <typename T>
std::vector<unsigned char> writeToQbf(qor::VariableValue<T>& value)
{
    qor::QbfSerializer serializer;
    EXPECT_TRUE(serializer.begin());
    serializer.beginWriteHeader();
    bool_t flag = 0;
    EXPECT_TRUE(value.writeSerialized(&serializer, 1, flag));
    serializer.endWriteHeader();
    EXPECT_TRUE(value.writeSerialized(&serializer, 0, flag));
    const unsigned char* data = static_cast<const unsigned char*>(serializer.getOutputData());
    std::vector<unsigned char> bytes(data, data + serializer.getOutputSize());
    serializer.end();
    return bytes;
}

// A value with every byte set, so no field can pass for its default.
template <typename T>
T patternValue()
{
    // A String manages its own memory, so overwriting its bytes would break it; it gets a real
    // text with a two-byte UTF-8 letter instead.
    if constexpr (std::is_same<T, qor::String>::value) {
        return qor::String("pattern \xC3\xA9");
    } else {
        T value;
        // Each byte becomes 0x41, so an int reads 0x41414141 = 1094795585. The cast to void
        // pointer keeps the compiler from warning about classes with constructors.
        std::memset(static_cast<void*>(&value), 0x41, sizeof(T));
        return value;
    }
}

// Compares bytes and not values, so the check also works for types without a convenient equality.
// A field lost in writing or reading comes back as its default and changes the second output.
template <typename T>
void expectStableRoundTrip(const char* typeName)
{
    qor::VariableValue<T> source;
    source.setName("sample");
    source.setValue(patternValue<T>());
    // Creates the GUID, so it is part of the bytes and can be compared after reading.
    source.getGUID();
    const std::vector<unsigned char> written = writeToQbf(source);

    qor::VariableValue<T> target;
    qor::QbfDeserializer deserializer;
    ASSERT_TRUE(deserializer.begin(written.data(), written.size())) << typeName;
    EXPECT_TRUE(target.readSerialized(&deserializer)) << typeName;
    deserializer.end();

    EXPECT_EQ(writeToQbf(target), written) << typeName;
    EXPECT_EQ(target.getGUID(), source.getGUID()) << typeName;
}

TEST(VariableValueSerialization, EveryScalarTextAndStructureTypeRoundTripsThroughQbf)
{
// Only these four kinds can take the byte pattern; a pointer filled with 0x41 would lead nowhere.
#define QOR_TEST_ROUND_TRIP(code, Type, kind, suffix, heldSize, textName, op, spelling)             \
    if constexpr (qor::ValueKindEnum::kind == qor::ValueKindEnum::SCALAR ||                          \
                  qor::ValueKindEnum::kind == qor::ValueKindEnum::TEXT ||                            \
                  qor::ValueKindEnum::kind == qor::ValueKindEnum::STRUCTURE ||                       \
                  qor::ValueKindEnum::kind == qor::ValueKindEnum::GUID)                              \
        expectStableRoundTrip<Type>(#Type);
    QOR_VALUE_TYPES(QOR_TEST_ROUND_TRIP)
#undef QOR_TEST_ROUND_TRIP
}

} // namespace
