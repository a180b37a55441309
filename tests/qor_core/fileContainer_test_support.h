// Fixtures of the file container and object-variable tests: a registry with the core module
// started, a scratch folder, and a holder class with every object and record form.
#ifndef QOR_TEST_FILE_CONTAINER_TEST_SUPPORT_H
#define QOR_TEST_FILE_CONTAINER_TEST_SUPPORT_H

#include "object_test_support.h"
#include "qor_coreMain.h"
#include "qor_test_fileSystem.h"
#include "qor_test_heldObjectForms.h"
#include "qor_fileContainer.h"
#include "qor_objectReference.h"
#include "qor_serializerObjects.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fileContainerTest {

typedef std::vector<unsigned char> Bytes;

inline Bytes fromHex(const std::string& hex)
{
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

inline Bytes toBytes(const qor::Array<unsigned char>& array)
{
    return Bytes(array.getData(), array.getData() + array.getSize());
}

inline qor::Array<unsigned char> toArray(const Bytes& bytes)
{
    qor::Array<unsigned char> array;
    if (!bytes.empty()) array.pushBackRange(bytes.data(), bytes.size());
    return array;
}

inline Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

using qorTest::listFolder;

// Holds every object and record form (qorTest::HeldObjectForms) and nothing of its own.
class TestHolder : public qor::Object, public qorTest::HeldObjectForms {
public:
    static const qor::String& className()
    {
        static const qor::String name("TestHolder");
        return name;
    }
    const qor::String& getClassName() const override { return className(); }

    bool_t readSerialized(qor::IDeserializer* deserializer) override
    {
        releaseHeld();
        clear();
        return Object::readSerialized_This(deserializer) && readHeld(deserializer);
    }

    bool_t writeSerialized(qor::ISerializer* serializer, bool_t headerPass, bool_t& flag) override
    {
        return qor::runWritePasses(serializer, [&](bool_t propertyPass) {
            if (!Object::writeSerialized_This(serializer, propertyPass, headerPass, flag)) return bool_t(0);
            if (headerPass) return declareHeld(serializer, flag);
            if (!qor::isElementPass(propertyPass)) return bool_t(1);
            return writeHeld(serializer);
        });
    }
};

using objectTest::StartedCore;

// A started core with a scratch folder (with a trailing "/") and the holder class registered.
class CoreRegistry : public StartedCore {
protected:
    void SetUp() override
    {
        StartedCore::SetUp();
        if (HasFatalFailure()) return;
        qor_addObjectAllocator<TestHolder>();
        char folderTemplate[] = "/tmp/qor_fileContainer_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folderTemplate));
        m_folder = std::string(folderTemplate) + "/";
    }
    void TearDown() override
    {
        for (const std::string& name : listFolder(m_folder)) std::remove((m_folder + name).c_str());
        if (!m_folder.empty()) rmdir(m_folder.c_str());
        StartedCore::TearDown();
    }

    std::string path(const char* name) const { return m_folder + name; }

    std::string m_folder;
};

using objectTest::logOf;

} // namespace fileContainerTest

#endif
