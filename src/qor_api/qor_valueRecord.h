// The lifecycle frame of the serializable value records (structs embedded by value, no framework
// objects), written once.
//
// A record states its fields, with their initial values as default member initializers, and its
// own levels:
//   void init_This();                                   the state of a new or cleared record
//   void release_This();                                gives up what its fields hold
//   void copy_This(const Record& source);               copies its own fields
//   bool_t readSerialized_This(IDeserializer* deserializer);
//   bool_t writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
//                               bool_t& headerFlag);
// then QOR_VALUE_RECORD_FRAME(Record, Base) in its body writes the rest, Base being the record it
// extends or qor::ValueRecord for a record of its own:
//   - the constructor (fields, then init_This), the copy constructor and the assignment (through
//     copy_Backwards), the destructor (release_This, then Base's);
//   - clear (own release_This, Base's clear, own init_This); readSerialized (clear, then the levels
//     from the first record down); writeSerialized (the same levels in every pass of runWritePasses);
//   - copy_Backwards, readSerialized_Backwards and writeSerialized_Backwards: Base's levels, then the
//     record's own, stopping at the first failure.
// A record adds its own constructors by delegating to the default one.
#ifndef QOR_API_VALUE_RECORD_H
#define QOR_API_VALUE_RECORD_H

#include "qor_serializedField.h"
#include "qor_serializer.h"

namespace qor {

// The root of every value record: no fields, and the levels of nothing.
struct ValueRecord {
    virtual ~ValueRecord() {}

    virtual void clear() {}
    virtual bool_t readSerialized(IDeserializer* deserializer) = 0;
    virtual bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) = 0;

    void copy_Backwards(const ValueRecord&) {}
    bool_t readSerialized_Backwards(IDeserializer*) { return 1; }
    bool_t writeSerialized_Backwards(ISerializer*, bool_t, bool_t, bool_t&) { return 1; }

protected:
    ValueRecord() {}
    ValueRecord(const ValueRecord&) {}
    ValueRecord& operator=(const ValueRecord&) { return *this; }
};

} // namespace qor

#define QOR_VALUE_RECORD_FRAME(Record, Base)                                                                 \
    Record() { init_This(); }                                                                                \
    Record(const Record& source) : Record() { copy_Backwards(source); }                                      \
    Record& operator=(const Record& source)                                                                  \
    {                                                                                                        \
        copy_Backwards(source);                                                                              \
        return *this;                                                                                        \
    }                                                                                                        \
    ~Record() override { release_This(); }                                                                   \
    void clear() override                                                                                    \
    {                                                                                                        \
        release_This();                                                                                      \
        Base::clear();                                                                                       \
        init_This();                                                                                         \
    }                                                                                                        \
    bool_t readSerialized(qor::IDeserializer* deserializer) override                                         \
    {                                                                                                        \
        clear();                                                                                             \
        return readSerialized_Backwards(deserializer);                                                       \
    }                                                                                                        \
    bool_t writeSerialized(qor::ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override     \
    {                                                                                                        \
        return qor::runWritePasses(serializer, [&](bool_t propertyPass) {                                    \
            return writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag);              \
        });                                                                                                  \
    }                                                                                                        \
    void copy_Backwards(const Record& source)                                                                \
    {                                                                                                        \
        Base::copy_Backwards(source);                                                                        \
        copy_This(source);                                                                                   \
    }                                                                                                        \
    bool_t readSerialized_Backwards(qor::IDeserializer* deserializer)                                        \
    {                                                                                                        \
        if (!Base::readSerialized_Backwards(deserializer)) return 0;                                         \
        return readSerialized_This(deserializer);                                                            \
    }                                                                                                        \
    bool_t writeSerialized_Backwards(qor::ISerializer* serializer, bool_t propertyPass, bool_t headerPass,   \
                                     bool_t& headerFlag)                                                     \
    {                                                                                                        \
        if (!Base::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0;    \
        return writeSerialized_This(serializer, propertyPass, headerPass, headerFlag);                       \
    }

#endif
