// Stream interfaces: the input, output and combined stream bases, the buffered file stream and
// its stream views, and the memory stream and its views. Operation lists follow the convention of
// qor_api_object.h; the registered names and core table positions are in qor_api_core.h.
//
// seek origins (`whence`): 0 sets the position, 1 moves it forward, 2 moves it back, 3 sets it to
// the size minus the offset; the result is clamped to the end of the data. readString reads up to
// `count` UTF-8 characters (0: all that is left) and appends them.
#ifndef QOR_API_STREAM_H
#define QOR_API_STREAM_H

#include "qor_api_core.h"
#include "qor_array.h"
#include "qor_api_object.h"
#include "qor_string.h"
#include "qor_types.h"

#include <cstddef>
#include <cstdint>

namespace qor {

// Access mode of file and memory streams.
enum AccessEnum : int32_t {
    ACCESS_READ = 0,
    ACCESS_WRITE = 1,
    ACCESS_READ_WRITE = 2,
};

class InputStreamReserved;
class OutputStreamReserved;
class IOStreamReserved;
class IOStreamJoinReserved;
class FileStreamReserved;
class InputStreamFileReserved;
class OutputStreamFileReserved;
class IOStreamFileReserved;
class MemoryStreamReserved;
class InputStreamMemoryReserved;
class OutputStreamMemoryReserved;
class IOStreamMemoryReserved;

} // namespace qor

// ---- stream bases

#define QOR_IINPUT_STREAM_OPERATIONS(X) \
    X(size_t, readBytes, (void* dst, size_t len), (dst, len), ) \
    X(bool_t, readString, (qor::String& out, size_t count), (out, count), ) \
    X(bool_t, readLine, (qor::String& line), (line), ) \
    X(bool_t, seek, (size_t offset, int whence), (offset, whence), ) \
    X(bool_t, isSeekAvailable, (), (), const) \
    X(qor::InputStreamReserved*, getInputStreamReserved, (), (), const)

#define QOR_IOUTPUT_STREAM_OPERATIONS(X) \
    X(size_t, writeBytes, (const void* src, size_t len), (src, len), ) \
    X(bool_t, writeString, (const qor::String& text), (text), ) \
    X(bool_t, writeLine, (const qor::String& line), (line), ) \
    X(bool_t, seek, (size_t offset, int whence), (offset, whence), ) \
    X(bool_t, isSeekAvailable, (), (), const) \
    X(void, flush, (), (), ) \
    X(qor::OutputStreamReserved*, getOutputStreamReserved, (), (), const)

#define QOR_IIO_STREAM_OPERATIONS(X) \
    X(size_t, readBytes, (void* dst, size_t len), (dst, len), ) \
    X(bool_t, readString, (qor::String& out, size_t count), (out, count), ) \
    X(bool_t, readLine, (qor::String& line), (line), ) \
    X(size_t, writeBytes, (const void* src, size_t len), (src, len), ) \
    X(bool_t, writeString, (const qor::String& text), (text), ) \
    X(bool_t, writeLine, (const qor::String& line), (line), ) \
    X(bool_t, seek, (size_t offset, int whence), (offset, whence), ) \
    X(bool_t, isSeekAvailable, (), (), const) \
    X(void, flush, (), (), ) \
    X(qor::IInputStream*, getInputStream, (), (), const) \
    X(qor::IOutputStream*, getOutputStream, (), (), const) \
    X(qor::IOStreamReserved*, getIOStreamReserved, (), (), const)

#define QOR_IIO_STREAM_JOIN_OPERATIONS(X) \
    X(bool_t, setInputOutputStreams, (qor::IInputStream* input, qor::IOutputStream* output), (input, output), ) \
    X(qor::IOStreamJoinReserved*, getIOStreamJoinReserved, (), (), const)

// ---- file streams

// hasError: a read, write, flush or close of the file failed since it was opened (a full disk);
// it stays readable after close, until the next open. getErrorNumber: the system's error number
// (errno) of that first failure, or of a failed open; 0 when there was none.
#define QOR_IFILE_STREAM_OPERATIONS(X) \
    X(bool_t, open, (const qor::String& path, qor::AccessEnum access, bool_t create), (path, access, create), ) \
    X(size_t, readBytes, (void* dst, size_t len), (dst, len), ) \
    X(bool_t, readString, (qor::String& out, size_t count), (out, count), ) \
    X(size_t, writeBytes, (const void* src, size_t len), (src, len), ) \
    X(bool_t, writeString, (const qor::String& text), (text), ) \
    X(bool_t, seek, (size_t offset, int whence), (offset, whence), ) \
    X(void, flush, (), (), ) \
    X(void, close, (), (), ) \
    X(uint64_t, getSize, (), (), const) \
    X(qor::AccessEnum, getAccess, (), (), const) \
    X(bool_t, hasError, (), (), const) \
    X(int32_t, getErrorNumber, (), (), const) \
    X(qor::FileStreamReserved*, getFileStreamReserved, (), (), const)

#define QOR_IINPUT_STREAM_FILE_OPERATIONS(X) \
    X(bool_t, open, (const qor::String& path), (path), ) \
    X(uint64_t, getFileSize, (), (), const) \
    X(void, setFileStream, (qor::IFileStream * fileStream), (fileStream), ) \
    X(qor::InputStreamFileReserved*, getInputStreamFileReserved, (), (), const)

// close: writes what is buffered and closes the file; false when anything written since open was
// not stored (the save path's check). hasError and getErrorNumber: the held file stream's.
#define QOR_IOUTPUT_STREAM_FILE_OPERATIONS(X) \
    X(bool_t, open, (const qor::String& path), (path), ) \
    X(void, setFileStream, (qor::IFileStream * fileStream), (fileStream), ) \
    X(bool_t, hasError, (), (), const) \
    X(int32_t, getErrorNumber, (), (), const) \
    X(bool_t, close, (), (), ) \
    X(qor::OutputStreamFileReserved*, getOutputStreamFileReserved, (), (), const)

#define QOR_IIO_STREAM_FILE_OPERATIONS(X) \
    X(bool_t, open, (const qor::String& path, bool_t create), (path, create), ) \
    X(void, setFileStream, (qor::IFileStream * fileStream), (fileStream), ) \
    X(qor::IOStreamFileReserved*, getIOStreamFileReserved, (), (), const)

// ---- memory streams

#define QOR_IMEMORY_STREAM_OPERATIONS(X) \
    X(bool_t, open, (qor::Array<unsigned char> * array, qor::AccessEnum access), (array, access), ) \
    X(uint64_t, readBytes, (void* destination, uint64_t count), (destination, count), ) \
    X(bool_t, readString, (qor::String& text, uint64_t count), (text, count), ) \
    X(uint64_t, writeBytes, (const void* source, uint64_t count), (source, count), ) \
    X(bool_t, writeString, (const qor::String& text), (text), ) \
    X(bool_t, seek, (uint64_t offset, int32_t origin), (offset, origin), ) \
    X(void, close, (), (), ) \
    X(qor::AccessEnum, getAccess, (), (), const) \
    X(qor::MemoryStreamReserved*, getMemoryStreamReserved, (), (), const)

#define QOR_IINPUT_STREAM_MEMORY_OPERATIONS(X) \
    X(bool_t, open, (qor::Array<unsigned char> * array), (array), ) \
    X(void, setMemoryStream, (qor::IMemoryStream * stream), (stream), ) \
    X(qor::InputStreamMemoryReserved*, getInputStreamMemoryReserved, (), (), const)

#define QOR_IOUTPUT_STREAM_MEMORY_OPERATIONS(X) \
    X(bool_t, open, (qor::Array<unsigned char> * array), (array), ) \
    X(void, setMemoryStream, (qor::IMemoryStream * stream), (stream), ) \
    X(qor::OutputStreamMemoryReserved*, getOutputStreamMemoryReserved, (), (), const)

#define QOR_IIO_STREAM_MEMORY_OPERATIONS(X) \
    X(bool_t, open, (qor::Array<unsigned char> * array), (array), ) \
    X(void, setMemoryStream, (qor::IMemoryStream * stream), (stream), ) \
    X(qor::IOStreamMemoryReserved*, getIOStreamMemoryReserved, (), (), const)

namespace qor {

#define QOR_DECLARE_STREAM_INTERFACE(Interface, Base, OPERATIONS) \
    class Interface : public virtual Base { \
    public: \
        OPERATIONS(QOR_DECLARE_PURE_OPERATION) \
    };

QOR_DECLARE_STREAM_INTERFACE(IInputStream, IObject, QOR_IINPUT_STREAM_OPERATIONS)
QOR_DECLARE_STREAM_INTERFACE(IOutputStream, IObject, QOR_IOUTPUT_STREAM_OPERATIONS)
QOR_DECLARE_STREAM_INTERFACE(IIOStream, IObject, QOR_IIO_STREAM_OPERATIONS)
QOR_DECLARE_STREAM_INTERFACE(IIOStreamJoin, IIOStream, QOR_IIO_STREAM_JOIN_OPERATIONS)
QOR_DECLARE_STREAM_INTERFACE(IFileStream, IObject, QOR_IFILE_STREAM_OPERATIONS)
QOR_DECLARE_STREAM_INTERFACE(IInputStreamFile, IInputStream, QOR_IINPUT_STREAM_FILE_OPERATIONS)
QOR_DECLARE_STREAM_INTERFACE(IOutputStreamFile, IOutputStream, QOR_IOUTPUT_STREAM_FILE_OPERATIONS)
QOR_DECLARE_STREAM_INTERFACE(IIOStreamFile, IIOStream, QOR_IIO_STREAM_FILE_OPERATIONS)
QOR_DECLARE_STREAM_INTERFACE(IMemoryStream, IObject, QOR_IMEMORY_STREAM_OPERATIONS)
QOR_DECLARE_STREAM_INTERFACE(IInputStreamMemory, IInputStream, QOR_IINPUT_STREAM_MEMORY_OPERATIONS)
QOR_DECLARE_STREAM_INTERFACE(IOutputStreamMemory, IOutputStream, QOR_IOUTPUT_STREAM_MEMORY_OPERATIONS)
QOR_DECLARE_STREAM_INTERFACE(IIOStreamMemory, IIOStream, QOR_IIO_STREAM_MEMORY_OPERATIONS)

#undef QOR_DECLARE_STREAM_INTERFACE

} // namespace qor

#endif
