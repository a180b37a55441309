// A current registry whose core function table creates the core object-info, compression and
// stream classes, with log lines written to standard output in the log-file form (which carries
// the function signature); and the recording machinery that the forwarding tests build fakes from.
#ifndef QOR_TEST_WRAPPER_TEST_SUPPORT_H
#define QOR_TEST_WRAPPER_TEST_SUPPORT_H

#include "qor_coreWrappers.h"
#include "qor_math.h"
#include "qor_streamWrappers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <type_traits>
#include <vector>

namespace wrapperTest {

class WrapperRegistry : public testing::Test {
protected:
    void SetUp() override
    {
        m_data = new qor::ApplicationData();
        qor_setApplicationData(m_data);
        m_data->m_logFile = stdout;
        m_data->m_logFileOpened = 1;
        qor::ModuleFunctionTable* table = m_data->m_core;
        table->m_lock.writeLock();
        qor::setCoreCreator<qor::IObject, qor::Object>(table);
        qor::setCoreCreator<qor::IDeferredFileObject, qor::DeferredFileObject>(table);
        qor::setCoreCreator<qor::IDataFormatInfo, qor::DataFormatInfo>(table);
        qor::setCoreCreator<qor::INativeFormatInfo, qor::NativeFormatInfo>(table);
        qor::setCoreCreator<qor::ICompressionInfo, qor::CompressionInfo>(table);
        qor::setCoreCreator<qor::ILz4CompressionInfo, qor::Lz4CompressionInfo>(table);
        qor::setCoreCreator<qor::IZipCompressionInfo, qor::ZipCompressionInfo>(table);
        qor::setCoreCreator<qor::ICompressedObject, qor::CompressedObject>(table);
        qor::coreSetStreamCreators(table);
        table->m_lock.unlock();
    }
    void TearDown() override { qor_setApplicationData(nullptr); }

    // Makes the core table create T for the interface I.
    template <class I, class T>
    void setCreator()
    {
        m_data->m_core->m_lock.writeLock();
        qor::setCoreCreator<I, T>(m_data->m_core);
        m_data->m_core->m_lock.unlock();
    }

    qor::ApplicationData* m_data;
};

// Runs `statement` in a death test with the log lines sent to standard error, where the death test
// matches them; the process must end with a non-zero status.
#define WRAPPER_EXPECT_FATAL(statement, pattern) \
    EXPECT_EXIT( \
        { \
            dup2(2, 1); \
            statement; \
        }, \
        testing::ExitedWithCode(1), pattern)

// ---- recording fakes

// How an argument of parameter type P is recorded: a reference by the address of the object it
// names (the same object must arrive), anything else by its value.
template <typename P>
std::string describeArgument(P argument)
{
    char text[64];
    if constexpr (std::is_reference<P>::value) {
        std::snprintf(text, sizeof(text), "&%p", static_cast<const void*>(&argument));
    } else if constexpr (std::is_pointer<P>::value) {
        std::snprintf(text, sizeof(text), "%p", reinterpret_cast<const void*>(argument));
    } else {
        std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(argument));
    }
    return text;
}

template <typename... Parameters>
std::string describeCall(const char* name, Parameters... arguments)
{
    std::string text = std::string(name) + "(";
    const char* separator = "";
    ((text += separator + describeArgument<Parameters>(arguments), separator = ","), ...);
    (void)separator;  // unused for an operation without parameters
    return text + ")";
}

inline uint64_t nameSeed(const char* name)
{
    uint64_t seed = 1469598103934665603ull;
    for (; *name != 0; ++name) seed = (seed ^ static_cast<unsigned char>(*name)) * 1099511628211ull;
    return seed;
}

// The result a fake gives for the operation `name`: a value derived from the name, a distinct fake
// address for pointers (never dereferenced), a fixed object for references.
template <typename R>
struct FakeResult {
    static R make(const char* name)
    {
        if constexpr (std::is_pointer<R>::value) {
            return reinterpret_cast<R>(static_cast<uintptr_t>(0x100000 + (nameSeed(name) % 0x10000) * 16));
        } else {
            return static_cast<R>(nameSeed(name) % 200 + 2);
        }
    }
};
// Whether T is complete here: the records of later modules reach the interfaces only declared.
template <typename T, typename = void>
struct IsComplete : std::false_type {
};
template <typename T>
struct IsComplete<T, std::void_t<decltype(sizeof(T))> > : std::true_type {
};

// Storage that stands for an object of a type only declared: the fakes and wrappers pass it on by
// reference and never touch it.
struct OpaqueObject {
    alignas(16) unsigned char m_bytes[256];
};

template <typename R>
struct FakeResult<R&> {
    static R& make(const char*)
    {
        if constexpr (IsComplete<R>::value) {
            static typename std::remove_const<R>::type value;
            return value;
        } else {
            static OpaqueObject value;
            return *reinterpret_cast<R*>(&value);
        }
    }
};
template <>
struct FakeResult<void> {
    static void make(const char*) {}
};
// Vectors handed back by value: a value derived from the operation's name.
template <typename T>
struct FakeResult<qor::Vector2<T> > {
    static qor::Vector2<T> make(const char* name)
    {
        qor::Vector2<T> value;
        value.x = static_cast<T>(nameSeed(name) % 100);
        value.y = 3;
        return value;
    }
};

// One recorded call of a fake operation: Function is the operation's type, so the parameters keep
// their reference-ness when recorded.
template <typename Function>
struct RecordedCall;
template <typename R, typename... Parameters>
struct RecordedCall<R(Parameters...)> {
    std::vector<std::string>& m_calls;
    const char* m_name;

    R operator()(Parameters... arguments) const
    {
        m_calls.push_back(describeCall<Parameters...>(m_name, arguments...));
        return FakeResult<R>::make(m_name);
    }
};

// The body of a fake operation generated from an operation list.
#define WRAPPER_TEST_RECORDING_OPERATION(result, name, parameters, arguments, qualifiers) \
    result name parameters qualifiers override \
    { \
        return wrapperTest::RecordedCall<result parameters>{m_calls, #name} arguments; \
    }

// Storage for one argument of parameter type P, distinct per position: class objects are told apart
// by address, numbers and pointers by value.
template <typename P, bool = IsComplete<typename std::remove_reference<P>::type>::value>
struct ArgumentStorage {
    typedef typename std::remove_cv<typename std::remove_reference<P>::type>::type Value;

    explicit ArgumentStorage(unsigned int position) : m_value(makeValue(position)) {}

    static Value makeValue(unsigned int position)
    {
        if constexpr (std::is_pointer<Value>::value) {
            return reinterpret_cast<Value>(static_cast<uintptr_t>(0x200000 + 64 * (position + 1)));
        } else if constexpr (std::is_arithmetic<Value>::value || std::is_enum<Value>::value) {
            return static_cast<Value>(11 + 7 * position);
        } else {
            return Value();
        }
    }
    P get() { return static_cast<P>(m_value); }

    Value m_value;
};

// A reference to a type only declared: distinct storage per position, told apart by address.
template <typename P>
struct ArgumentStorage<P, false> {
    explicit ArgumentStorage(unsigned int) {}
    P get() { return reinterpret_cast<P>(m_value); }

    OpaqueObject m_value;
};

// Calls the operation through `target` (the wrapper, seen as the interface level that declares it)
// with distinct arguments; checks that `calls` received the same operation with the same arguments
// and that the wrapper handed back the fake's result.
template <typename Target, typename Operation, typename R, typename... Parameters, size_t... Positions>
void checkForwardingAt(Target& target, Operation operation, const char* name, std::vector<std::string>& calls,
                       std::index_sequence<Positions...>)
{
    // Each storage made in its place: a copy would read a class value's unset fields.
    std::tuple<ArgumentStorage<Parameters>...> storage(Positions...);
    calls.clear();
    if constexpr (std::is_void<R>::value) {
        (target.*operation)(std::get<Positions>(storage).get()...);
    } else if constexpr (std::is_reference<R>::value) {
        R result = (target.*operation)(std::get<Positions>(storage).get()...);
        EXPECT_EQ(&result, &FakeResult<R>::make(name)) << name;
    } else {
        R result = (target.*operation)(std::get<Positions>(storage).get()...);
        EXPECT_EQ(result, FakeResult<R>::make(name)) << name;
    }
    ASSERT_EQ(calls.size(), 1u) << name;
    EXPECT_EQ(calls[0], describeCall<Parameters...>(name, std::get<Positions>(storage).get()...));
}

template <typename Level, typename R, typename... Parameters>
void checkForwarding(Level& target, R (Level::*operation)(Parameters...), const char* name,
                     std::vector<std::string>& calls)
{
    checkForwardingAt<Level, decltype(operation), R, Parameters...>(target, operation, name, calls,
                                                                    std::index_sequence_for<Parameters...>());
}

// A const operation is called through a const view of the wrapper.
template <typename Level, typename R, typename... Parameters>
void checkForwarding(Level& target, R (Level::*operation)(Parameters...) const, const char* name,
                     std::vector<std::string>& calls)
{
    checkForwardingAt<const Level, decltype(operation), R, Parameters...>(
        target, operation, name, calls, std::index_sequence_for<Parameters...>());
}

// Generated check of one operation of the level `Level` (a typedef in scope) on `wrapper`.
#define WRAPPER_TEST_CHECK_OPERATION(result, name, parameters, arguments, qualifiers) \
    wrapperTest::checkForwarding<Level>(*wrapper, &Level::name, #name, fake->m_calls);

} // namespace wrapperTest

#endif
