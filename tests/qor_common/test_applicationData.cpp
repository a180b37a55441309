#include "qor_applicationData.h"

#include <gtest/gtest.h>

namespace {

int g_destroyed = 0;

class CountedApplicationData : public qor::ApplicationData {
public:
    ~CountedApplicationData() override { ++g_destroyed; }
};

TEST(ApplicationData, SetReplacesAndDestroysThePreviousRegistry) {
    g_destroyed = 0;
    CountedApplicationData* first = new CountedApplicationData();
    qor_setApplicationData(first);
    qor_setApplicationData(first);
    EXPECT_EQ(g_destroyed, 0);
    EXPECT_EQ(qor_getApplicationData(), first);
    CountedApplicationData* second = new CountedApplicationData();
    qor_setApplicationData(second);
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(qor_getApplicationData(), second);
    qor_setApplicationData(nullptr);
    EXPECT_EQ(g_destroyed, 2);
    EXPECT_EQ(qor_getApplicationData(), nullptr);
}

TEST(ApplicationData, NewRegistryDefaults) {
    qor::ApplicationData data;
    EXPECT_EQ(data.m_logLevel, 4u);
    EXPECT_EQ(data.m_logFileOpened, 0u);
    EXPECT_EQ(data.m_logFile, nullptr);
    EXPECT_TRUE(data.isLogFileStdout());
    for (unsigned int state : data.m_moduleStates) EXPECT_EQ(state, 0u);
    EXPECT_TRUE(data.m_deinitializers.isEmpty());
}

TEST(ApplicationData, DirectoriesNeedARegistry) {
    qor::String out("kept");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(qor_getApplicationDirectory(out));
    EXPECT_FALSE(qor_getApplicationProcessDirectory(out));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: Application data is NULL, cannot get application folder\n"
              "WARNING: Application data is NULL, cannot get application process folder\n");
    EXPECT_STREQ(out.m_data, "kept");

    qor::ApplicationData* data = new qor::ApplicationData();
    qor_setApplicationData(data);
    EXPECT_TRUE(qor_getApplicationDirectory(out));
    EXPECT_STREQ(out.m_data, "");
    qor_setApplicationData(nullptr);
}

unsigned long compressFirst(const void*, unsigned long, qor::Array<unsigned char>&, bool_t) { return 1; }
unsigned long compressSecond(const void*, unsigned long, qor::Array<unsigned char>&, bool_t) { return 2; }
unsigned long decompressEcho(const void*, unsigned long size, void*, unsigned long) { return size; }

TEST(ApplicationData, CompressionRegistryUsesTheNewestCallbackPerName) {
    qor::Array<unsigned char> output;
    testing::internal::CaptureStdout();
    qor_addCompressDataCallback("a", &compressFirst);
    qor_addDecompressDataCallback("a", &decompressEcho);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: Application data is NULL, cannot add compressData callback for formats: a\n"
              "WARNING: Application data is NULL, cannot add decompressData callback for formats: a\n");
    EXPECT_EQ(qor_compressData("a", "x", 1, output, 0), 0u);

    qor_setApplicationData(new qor::ApplicationData());
    qor_addCompressDataCallback("one,two, three", &compressFirst);
    qor_addCompressDataCallback("two", &compressSecond);
    qor_addDecompressDataCallback("one", &decompressEcho);
    EXPECT_EQ(qor_compressData("one", "x", 1, output, 0), 1u);
    EXPECT_EQ(qor_compressData("two", "x", 1, output, 0), 2u);
    EXPECT_EQ(qor_compressData("three", "x", 1, output, 0), 1u);
    EXPECT_EQ(qor_compressData(" three", "x", 1, output, 0), 0u);
    EXPECT_EQ(qor_compressData("four", "x", 1, output, 0), 0u);
    char buffer[8];
    EXPECT_EQ(qor_decompressData("one", "abc", 3, buffer, sizeof(buffer)), 3u);
    EXPECT_EQ(qor_decompressData("two", "abc", 3, buffer, sizeof(buffer)), 0u);
    qor_setApplicationData(nullptr);
}

TEST(ApplicationData, CommonStartIsMemoised) {
    qor::ApplicationData* data = new qor::ApplicationData();
    EXPECT_TRUE(data->commonInitialize());
    EXPECT_EQ(qor_getApplicationData(), data);
    EXPECT_EQ(data->m_moduleStates[qor::MODULE_COMMON], 1u);
    EXPECT_EQ(data->m_deinitializers.getSize(), 1u);
    EXPECT_TRUE(data->commonInitialize());
    EXPECT_EQ(data->m_deinitializers.getSize(), 1u);

    data->m_moduleStates[qor::MODULE_COMMON] = qor::MODULE_STATE_FAILED;
    EXPECT_FALSE(data->commonInitialize());
    EXPECT_EQ(data->m_deinitializers.getSize(), 1u);
    qor_setApplicationData(nullptr);
}

} // namespace
