// A current registry for the graphics tests, and the start-up of the graphics classes a test needs
// without starting the whole module: allocators by name and creators in the registry's own table.
#ifndef QOR_TEST_GRAPHICS_TEST_SUPPORT_H
#define QOR_TEST_GRAPHICS_TEST_SUPPORT_H

#include "../qor_core/object_test_support.h"
#include "qor_api_graphics.h"
#include "qor_fileContainer.h"
#include "qor_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace graphicsTest {

// Registers each class by name and stores its creator at its interface's entry of m_graphics.
template <typename I, typename Class>
void registerGraphicsClass(qor::ApplicationData* data)
{
    qor_addObjectAllocator<Class>();
    data->m_graphics->m_lock.writeLock();
    qor::setCoreCreator<I, Class>(data->m_graphics);
    data->m_graphics->m_lock.unlock();
}

// A current registry with the core module started; stdout stays open when the registry goes.
class StartedCore : public objectTest::StartedCore {
protected:
    void TearDown() override
    {
        m_data->m_logFile = nullptr;
        m_data->m_logFileOpened = 0;
        objectTest::StartedCore::TearDown();
    }
};

// The four serializer families of the documents.
inline std::vector<std::string> documentFormats() { return {"raw", "qbf", "xml", "json"}; }

// The object saved as a document of the format and loaded back (null when either fails); the
// document's bytes go to text when given. The caller releases the result.
inline qor::IObject* roundTrip(qor::IObject* object, const std::string& format, std::string* text = nullptr)
{
    qor::Array<unsigned char> bytes;
    if (!qor_saveToData(object, bytes, format.c_str(), 0, "")) return nullptr;
    if (text != nullptr) text->assign(reinterpret_cast<const char*>(bytes.getData()), bytes.getSize());
    return qor_loadFromData(bytes, format.c_str(), "");
}

inline qor::IObject* loadText(const std::string& text, const std::string& format)
{
    qor::Array<unsigned char> bytes;
    bytes.resize(text.size(), 0, 0);
    if (!text.empty()) std::memcpy(bytes.getData(), text.data(), text.size());
    return qor_loadFromData(bytes, format.c_str(), "");
}

} // namespace graphicsTest

#endif
