// Wrappers of the core stream interfaces: the file and memory streams, the plain input, output and
// input-output streams, their file and memory views and the joined stream. Each creates its own
// implementation through the core creation table (a WInputStreamFile holds an InputStreamFile) and
// forwards every operation (qor_wrapper.h). No stream implementation is serialized, so the
// lifecycle members stop at init_This / release_This.
#ifndef QOR_CORE_STREAM_WRAPPERS_H
#define QOR_CORE_STREAM_WRAPPERS_H

#include "qor_api_stream.h"
#include "qor_fileStream.h"
#include "qor_memoryStream.h"
#include "qor_stream.h"
#include "qor_wrapper.h"

// No lifecycle member at this level.
#define QOR_WRAPPER_NO_LIFECYCLE(Wrapper, Name)

// The wrapper classes: (name without W/I, base wrapper, operation list of the interface's own level,
// lifecycle members), bases first.
#define QOR_STREAM_WRAPPERS(X) \
    X(FileStream, WObject, QOR_IFILE_STREAM_OPERATIONS, QOR_WRAPPER_INIT_RELEASE) \
    X(MemoryStream, WObject, QOR_IMEMORY_STREAM_OPERATIONS, QOR_WRAPPER_INIT_RELEASE) \
    X(InputStream, WObject, QOR_IINPUT_STREAM_OPERATIONS, QOR_WRAPPER_NO_LIFECYCLE) \
    X(OutputStream, WObject, QOR_IOUTPUT_STREAM_OPERATIONS, QOR_WRAPPER_NO_LIFECYCLE) \
    X(IOStream, WObject, QOR_IIO_STREAM_OPERATIONS, QOR_WRAPPER_INIT_RELEASE) \
    X(InputStreamFile, WInputStream, QOR_IINPUT_STREAM_FILE_OPERATIONS, QOR_WRAPPER_INIT_RELEASE) \
    X(OutputStreamFile, WOutputStream, QOR_IOUTPUT_STREAM_FILE_OPERATIONS, QOR_WRAPPER_INIT_RELEASE) \
    X(IOStreamFile, WIOStream, QOR_IIO_STREAM_FILE_OPERATIONS, QOR_WRAPPER_INIT_RELEASE) \
    X(InputStreamMemory, WInputStream, QOR_IINPUT_STREAM_MEMORY_OPERATIONS, QOR_WRAPPER_INIT_RELEASE) \
    X(OutputStreamMemory, WOutputStream, QOR_IOUTPUT_STREAM_MEMORY_OPERATIONS, QOR_WRAPPER_INIT_RELEASE) \
    X(IOStreamMemory, WIOStream, QOR_IIO_STREAM_MEMORY_OPERATIONS, QOR_WRAPPER_INIT_RELEASE) \
    X(IOStreamJoin, WIOStream, QOR_IIO_STREAM_JOIN_OPERATIONS, QOR_WRAPPER_NO_LIFECYCLE)

namespace qor {

#define QOR_DECLARE_STREAM_WRAPPER(Name, Base, OPERATIONS, LIFECYCLE) \
    class W##Name : public Base, public virtual I##Name { \
    public: \
        QOR_WRAPPER_CLASS_BODY(W##Name, Base, Name, qor_createObject<qor::I##Name>(), OPERATIONS) \
        LIFECYCLE(W##Name, Name) \
    };
QOR_STREAM_WRAPPERS(QOR_DECLARE_STREAM_WRAPPER)
#undef QOR_DECLARE_STREAM_WRAPPER

} // namespace qor

#endif
