/*
 * Exercises the library's process-level services: power-of-two rounding, type codes, compiler and
 * byte-order queries, clock, sleeps, and the start-up and shutdown of the common module. The tests
 * share process-wide state, namely the application data pointer, the working directory, standard
 * output and the SIGUSR1 handler, so whatever changes one of these puts it back. Tests that rely
 * on a null application data pointer assert it first, which makes a leftover from an earlier test
 * fail at once. The start-up tests run through a fixture that moves the process into a temporary
 * bin64 folder and clears the pointer afterwards.
 */
#include "qor_applicationData.h"
#include "qor_main.h"
#include "qor_process.h"
#include "qor_string.h"

#include "test_runtimeSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <thread>
#include <unistd.h>

// An exact power of two still moves up: 8 gives 16 with exponent 4, and 0 gives 1 with exponent 0.
TEST(NearestPowerOfTwo, IsStrictlyGreater)
{
    struct Case {
        unsigned long n;
        unsigned long result;
        unsigned long exponent;
    };
    // The last two rows sit on either side of 2^62; the final result, 2^63, is the highest power a
    // 64-bit unsigned long can hold.
    const Case cases[] = {{0, 1, 0},     {1, 2, 1},        {2, 4, 2},         {3, 4, 2},
                          {4, 8, 3},     {5, 8, 3},        {8, 16, 4},        {1000, 1024, 10},
                          {1024, 2048, 11}, {(1ul << 62) - 1, 1ul << 62, 62}, {1ul << 62, 1ul << 63, 63}};
    for (const Case& c : cases) {
        // Preset to a value no row expects, so an exponent that was never written shows up.
        unsigned long exponent = 12345;
        EXPECT_EQ(qor_getNearestPowerOfTwo(c.n, &exponent), c.result) << c.n;
        EXPECT_EQ(exponent, c.exponent) << c.n;
        // The exponent output is optional; passing null must not change the result.
        EXPECT_EQ(qor_getNearestPowerOfTwo(c.n, nullptr), c.result) << c.n;
    }
}

TEST(VariableTypeEnum, ScalarHooks)
{
    EXPECT_EQ(qor_getVariableTypeEnum<signed char>(nullptr), 1);
    EXPECT_EQ(qor_getVariableTypeEnum<unsigned char>(nullptr), 2);
    EXPECT_EQ(qor_getVariableTypeEnum<bool_t>(nullptr), 2);
    EXPECT_EQ(qor_getVariableTypeEnum<short>(nullptr), 3);
    EXPECT_EQ(qor_getVariableTypeEnum<unsigned short>(nullptr), 4);
    EXPECT_EQ(qor_getVariableTypeEnum<int>(nullptr), 5);
    EXPECT_EQ(qor_getVariableTypeEnum<unsigned int>(nullptr), 6);
    EXPECT_EQ(qor_getVariableTypeEnum<long>(nullptr), 7);
    EXPECT_EQ(qor_getVariableTypeEnum<unsigned long>(nullptr), 8);
    EXPECT_EQ(qor_getVariableTypeEnum<float>(nullptr), 9);
    // Here the type is deduced from a real pointer instead of being spelled out.
    double value = 0;
    EXPECT_EQ(qor_getVariableTypeEnum(&value), 10);
}

TEST(CompilerAndByteOrder, Facts)
{
    // Built from the macros of the compiler that builds this test, so the library has to be built
    // with the same one.
    char expected[256];
    snprintf(expected, sizeof(expected), "gcc %d.%d.%d", __GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__);
    EXPECT_STREQ(qor_getCompilerInfo(), expected);
    const unsigned int probe = 1;
    // On a little-endian machine the lowest-addressed byte of 1 holds the 1, which maps to code 1;
    // otherwise code 2 is expected.
    unsigned int expectedOrder = (*(const unsigned char*)&probe == 1) ? 1u : 2u;
    EXPECT_EQ(qor_getEndianness(), expectedOrder);
    // Asked twice, so an answer that changed after the first call would be noticed.
    EXPECT_EQ(qor_getEndianness(), expectedOrder);
}

TEST(Clock, IsMonotonicNanoseconds)
{
    long before = qor_getCurrentTime();
    // Sleeps take microseconds and the clock returns nanoseconds: 20000 becomes at least 20000000.
    qor_sleep(20000);
    long after = qor_getCurrentTime();
    EXPECT_GE(after - before, 20000000L);
    // The upper limit of two seconds leaves room for a busy machine yet still catches a wrong time
    // unit.
    EXPECT_LT(after - before, 2000000000L);
}

namespace {

// An empty handler is needed because a signal set to SIG_IGN would not interrupt a sleep.
void ignoreSignal(int) {}

// Interrupts the calling thread with SIGUSR1 every 40 ms while alive.
class SignalPester {
public:
    // Records the constructing thread as the target, so the object must be created by the thread
    // that is going to sleep.
    SignalPester() : m_target(pthread_self()), m_stop(false)
    {
        struct sigaction action;
        memset(&action, 0, sizeof(action));
        action.sa_handler = ignoreSignal;  // no SA_RESTART: sleeps see EINTR
        // Installed before the thread starts, since the default action of SIGUSR1 ends the
        // process.
        sigaction(SIGUSR1, &action, &m_previous);
        m_thread = std::thread([this] {
            while (!m_stop) {
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
                // Checked again after the nap, so no signal is sent once a stop has been seen.
                if (!m_stop)
                    pthread_kill(m_target, SIGUSR1);
            }
        });
    }
    // The order matters: stop, wait for the thread, then restore the old handler. Restoring
    // earlier could let a late signal meet the default action. The join may take up to one 40 ms
    // nap.
    ~SignalPester()
    {
        m_stop = true;
        m_thread.join();
        sigaction(SIGUSR1, &m_previous, nullptr);
    }

private:
    pthread_t m_target;
    // Written by the destructor and read by the signalling thread, hence atomic.
    std::atomic<bool> m_stop;
    std::thread m_thread;
    struct sigaction m_previous;
};

} // namespace

TEST(Sleep, AccurateSleepOutlastsSignalsPlainSleepDoesNot)
{
    // The first signal arrives after about 40 ms, well inside the 300 ms, so the plain sleep
    // returns early while the accurate one carries on.
    const unsigned int duration = 300000;  // microseconds
    {
        SignalPester pester;
        long start = qor_getCurrentTime();
        qor_sleepAccurate(duration);
        EXPECT_GE(qor_getCurrentTime() - start, (long)duration * 1000);
    }
    {
        SignalPester pester;
        long start = qor_getCurrentTime();
        qor_sleep(duration);
        EXPECT_LT(qor_getCurrentTime() - start, (long)duration * 1000);
    }
}

TEST(ApplicationDirectory, Bin64ParentIsTheApplicationDirectory)
{
    struct Case {
        const char* processDirectory;
        const char* applicationDirectory;
    };
    // The last component is dropped when it is exactly "bin64", case included; the slash before it
    // stays, so "/bin64/" gives "/".
    const Case cases[] = {
        {"/opt/app/bin64/", "/opt/app/"},
        {"/opt/app/", "/opt/app/"},
        {"/opt/app/Bin64/", "/opt/app/Bin64/"},
        {"/opt/app/bin64x/", "/opt/app/bin64x/"},
        {"/bin64/", "/"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // Starts with old text to prove the output is overwritten, even by an empty result.
        qor::String applicationDirectory("stale");
        qor::getApplicationDirectoryFromProcessDirectory(qor::String(c.processDirectory), applicationDirectory);
        EXPECT_STREQ(applicationDirectory.m_data, c.applicationDirectory) << c.processDirectory;
    }
}

TEST(CommonInitialize, NullApplicationDataIsRefused)
{
    ASSERT_EQ(qor_getApplicationData(), nullptr);
    testing::internal::CaptureStdout();
    EXPECT_EQ(qor::commonInitialize(nullptr), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: Application data is NULL, cannot initialize component module: common\n");

    {
        // While this object lives, the warning is looked for in the log, together with the
        // signature of the reporting function.
        runtime_test::LoggedRun log;
        EXPECT_EQ(qor::commonInitialize(nullptr), 0);
        EXPECT_TRUE(log.hasWarning("bool_t qor::commonInitialize(ApplicationData*)",
                                   "Application data is NULL, cannot initialize component module: common"))
            << log.logText();
    }

    // With the log gone, the warning is expected on standard output again.
    testing::internal::CaptureStdout();
    qor::commonDeinitialize();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: Application data is NULL, cannot deinitialize module: common\n");
}

namespace {

void otherModuleDeinitialize() {}

// Runs start-up from a working directory named bin64 and restores the process state afterwards.
class CommonStartUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(qor_getApplicationData(), nullptr);
        // With a null buffer getcwd allocates the result, so it has to be freed.
        char* previous = getcwd(nullptr, 0);
        m_previousWorkingDirectory = previous;
        free(previous);
        // Resolved because getcwd reports a path without symbolic links, and the tests compare it
        // with this one.
        m_folder = runtime_test::realPath(runtime_test::makeTemporaryFolder());
        ASSERT_EQ(mkdir((m_folder + "/bin64").c_str(), 0755), 0);
        ASSERT_EQ(chdir((m_folder + "/bin64").c_str()), 0);
    }
    // Clears the pointer for the next test's precondition and leaves the folder before deleting
    // it.
    void TearDown() override
    {
        qor_setApplicationData(nullptr);
        EXPECT_EQ(chdir(m_previousWorkingDirectory.c_str()), 0);
        runtime_test::removeTree(m_folder);
    }

    std::string m_previousWorkingDirectory;
    std::string m_folder;
};

} // namespace

TEST_F(CommonStartUp, SetsDirectoriesLeavesBin64AndRegisters)
{
    qor::ApplicationData* data = new qor::ApplicationData();
    // Registered first, to show that start-up puts its own deinitialiser in front of existing
    // ones.
    data->m_deinitializers.pushFront(&otherModuleDeinitialize);
    ASSERT_EQ(qor::commonInitialize(data), 1);
    EXPECT_EQ(qor_getApplicationData(), data);

    // The test program does not live in a bin64 folder: both directories are its folder.
    std::string executable = runtime_test::realPath("/proc/self/exe");
    // Keeps the trailing slash, as the library's directories do.
    std::string expectedDirectory = executable.substr(0, executable.rfind('/') + 1);
    EXPECT_STREQ(data->m_applicationProcessDirectory.m_data, expectedDirectory.c_str());
    EXPECT_STREQ(data->m_applicationDirectory.m_data, expectedDirectory.c_str());

    char* workingDirectory = getcwd(nullptr, 0);
    EXPECT_EQ(std::string(workingDirectory), m_folder);
    free(workingDirectory);

    ASSERT_EQ(data->m_deinitializers.getSize(), 2u);
    EXPECT_EQ(data->m_deinitializers.front(), &qor::commonDeinitialize);
    EXPECT_EQ(data->m_deinitializers.back(), &otherModuleDeinitialize);

    // The registry reaches the built-in compressors.
    std::string text;
    // 200 times 20 characters gives 4000 highly repetitive bytes, which both formats must shrink.
    for (int i = 0; i < 200; ++i)
        text += "registry round trip ";
    for (const char* format : {"lz4", "zip"}) {
        qor::Array<unsigned char> packed;
        unsigned long size = qor_compressData(qor::String(format), text.data(), text.size(), packed, 1);
        ASSERT_NE(size, 0u) << format;
        EXPECT_LT(size, text.size()) << format;
        // The target must already have the full unpacked size, since the call receives a bare
        // pointer and a capacity.
        std::string unpacked(text.size(), '\0');
        EXPECT_EQ(qor_decompressData(qor::String(format), packed.getData(), size, &unpacked[0], unpacked.size()),
                  text.size())
            << format;
        EXPECT_EQ(unpacked, text) << format;
    }
    // Only the two built-in names are known.
    qor::Array<unsigned char> packed;
    EXPECT_EQ(qor_compressData(qor::String("bz2"), text.data(), text.size(), packed, 1), 0u);

    // With application data present the deinitialiser keeps everything in place.
    qor::commonDeinitialize();
    EXPECT_NE(qor_compressData(qor::String("lz4"), text.data(), text.size(), packed, 1), 0u);
}

TEST_F(CommonStartUp, WorkingDirectoryNotNamedBin64StaysPut)
{
    // The path contains bin64, but its last component differs in case, so a search through the
    // whole path or a case-blind comparison would fail here.
    ASSERT_EQ(mkdir((m_folder + "/bin64/Bin64").c_str(), 0755), 0);
    ASSERT_EQ(chdir((m_folder + "/bin64/Bin64").c_str()), 0);
    ASSERT_EQ(qor::commonInitialize(new qor::ApplicationData()), 1);
    char* workingDirectory = getcwd(nullptr, 0);
    EXPECT_EQ(std::string(workingDirectory), m_folder + "/bin64/Bin64");
    free(workingDirectory);
}
