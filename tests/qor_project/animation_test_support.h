// Small stand-ins for the animation classes, which another part of the project module builds: an
// animation with a duration and a map of actions, an action with a name, a duration and an array of
// nodes, and a node with a name and a reference to the element it animates. The animation writes
// and reads its duration, so that an element's "animation" travels through the file formats.
#ifndef QOR_TEST_ANIMATION_TEST_SUPPORT_H
#define QOR_TEST_ANIMATION_TEST_SUPPORT_H

#include "project_test_support.h"
#include "qor_api_project3DRecords.h"
#include "qor_projectMembers.h"

namespace animationTest {

QOR_SERIALIZED_KEY(durationKey, "duration")

// The identity of a stand-in: the interface's registered name and class GUID.
#define ANIMATION_TEST_IDENTITY(Class, Interface) \
    const qor::String& getClassName() const override { return qor_getNameAssociatedToType<Interface>(nullptr); } \
    const guid_t& getClassGUID() const override { return Interface::getClassGUIDStatic(); } \
    bool_t findClassGUID(const guid_t& guid) const override \
    { \
        return guid == Interface::getClassGUIDStatic() ? 1 : qor::Object::findClassGUID(guid); \
    } \
    qor::IObject* findInterfaceObjectByClassGUID(const guid_t& guid) const override \
    { \
        if (guid == Interface::getClassGUIDStatic()) return const_cast<Class*>(this); \
        return qor::Object::findInterfaceObjectByClassGUID(guid); \
    }

template <typename T>
class FakeAnimationNode : public qor::Object, public virtual qor::IAnimationNode<T> {
public:
    ANIMATION_TEST_IDENTITY(FakeAnimationNode, qor::IAnimationNode<T>)
    qor::IObject* clone() const override
    {
        FakeAnimationNode* copy = new FakeAnimationNode();
        copy->m_name = m_name;
        copy->m_reference = m_reference;
        return copy;
    }

    const qor::GUIDReference<qor::IElement>& getNodeReference() const override { return m_reference; }
    qor::GUIDReference<qor::IElement>& getMutableNodeReference() override { return m_reference; }
    void setNodeReference(const qor::GUIDReference<qor::IElement>& value) override { m_reference = value; }
    const qor::String& getNodeName() const override { return m_name; }
    void setNodeName(const qor::String& name) override { m_name = name; }
#define ANIMATION_TEST_KEYS(Name, Key) \
    const qor::Array<qor::Key<T> >& get##Name() const override { return m_##Name; } \
    qor::Array<qor::Key<T> >& getMutable##Name() override { return m_##Name; } \
    void set##Name(const qor::Array<qor::Key<T> >& value) override { m_##Name = value; } \
    qor::Array<qor::Key<T> > m_##Name;
    ANIMATION_TEST_KEYS(PositionKeys, AnimationPositionKey)
    ANIMATION_TEST_KEYS(RotationKeys, AnimationRotationKey)
    ANIMATION_TEST_KEYS(ScaleKeys, AnimationScaleKey)
#undef ANIMATION_TEST_KEYS
    qor::AnimationNodeReserved<T>* getAnimationNodeReserved() const override { return nullptr; }

    qor::String m_name;
    qor::GUIDReference<qor::IElement> m_reference;
};

template <typename T>
class FakeAnimationAction : public qor::Object, public virtual qor::IAnimationAction<T> {
public:
    ~FakeAnimationAction() override { qor::clearMember(m_nodes); }
    ANIMATION_TEST_IDENTITY(FakeAnimationAction, qor::IAnimationAction<T>)
    // A deep copy: the nodes are the copy's own.
    qor::IObject* clone() const override
    {
        FakeAnimationAction* copy = new FakeAnimationAction();
        copy->m_name = m_name;
        copy->m_duration = m_duration;
        copy->m_nodes = qor::cloneMember(m_nodes);
        return copy;
    }

    const qor::String& getName() const override { return m_name; }
    void setName(const qor::String& name) override { m_name = name; }
    double getDuration() const override { return m_duration; }
    void setDuration(double duration) override { m_duration = duration; }
    const qor::IArrayOfObjects* getNodes() const override { return m_nodes; }
    qor::IArrayOfObjects* getMutableNodes(bool_t addRef) override { return qor::getMutableMember(m_nodes, addRef); }
    void setNodesItems(const qor::IArrayOfObjects*, bool_t) override {}
    void clearNodes() override { qor::clearMember(m_nodes); }
    qor::AnimationActionReserved<T>* getAnimationActionReserved() const override { return nullptr; }

    // A node of the given name, added to the array.
    FakeAnimationNode<T>* addNode(const char* name)
    {
        FakeAnimationNode<T>* node = new FakeAnimationNode<T>();
        node->m_name = name;
        getMutableNodes(0)->pushBack(node);
        node->release();
        return node;
    }

    qor::String m_name;
    double m_duration = 0;
    qor::IArrayOfObjects* m_nodes = nullptr;
};

template <typename T>
class FakeAnimation : public qor::Object, public virtual qor::IAnimation<T> {
public:
    ~FakeAnimation() override { qor::clearMember(m_actions); }
    ANIMATION_TEST_IDENTITY(FakeAnimation, qor::IAnimation<T>)
    qor::IObject* clone() const override
    {
        FakeAnimation* copy = new FakeAnimation();
        copy->m_duration = m_duration;
        copy->m_actions = qor::cloneMember(m_actions);
        return copy;
    }
    bool_t readSerialized(qor::IDeserializer* deserializer) override
    {
        bool_t found = 0;
        return qor::Object::readSerialized(deserializer) &&
               deserializer->readSingleDoubleVariable(durationKey(), found, m_duration, nullptr);
    }
    bool_t writeSerialized(qor::ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override
    {
        return qor::runWritePasses(serializer, [&](bool_t propertyPass) {
            return qor::Object::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag) &&
                   qor::writeSingleDoubleField(serializer, durationKey(), m_duration, propertyPass, headerPass,
                                               headerFlag);
        });
    }

    double getDuration() const override { return m_duration; }
    void setDuration(double duration) override { m_duration = duration; }
    const qor::IHashMapOfObjects<qor::String>* getActions() const override { return m_actions; }
    qor::IHashMapOfObjects<qor::String>* getMutableActions(bool_t addRef) override
    {
        return qor::getMutableMember(m_actions, addRef);
    }
    void setActionsItems(const qor::IHashMapOfObjects<qor::String>*, bool_t) override {}
    void clearActions() override { qor::clearMember(m_actions); }
    qor::AnimationReserved<T>* getAnimationReserved() const override { return nullptr; }

    // An action of the given name and duration, added to the map.
    FakeAnimationAction<T>* addAction(const char* name, double duration)
    {
        FakeAnimationAction<T>* action = new FakeAnimationAction<T>();
        action->m_name = name;
        action->m_duration = duration;
        getMutableActions(0)->pushBack(action->m_name, action, nullptr);
        action->release();
        return action;
    }

    double m_duration = 0;
    qor::IHashMapOfObjects<qor::String>* m_actions = nullptr;
};

#undef ANIMATION_TEST_IDENTITY

// The project module started, with the stand-in animation creatable by name and by interface.
class StartedProjectWithAnimations : public projectTest::StartedProject {
protected:
    void SetUp() override
    {
        StartedProject::SetUp();
        qor_addObjectAllocator<FakeAnimation<float> >();
        qor_addObjectAllocator<FakeAnimation<double> >();
        m_data->m_project->m_lock.writeLock();
        qor::setCoreCreator<qor::IAnimation<float>, FakeAnimation<float> >(m_data->m_project);
        qor::setCoreCreator<qor::IAnimation<double>, FakeAnimation<double> >(m_data->m_project);
        m_data->m_project->m_lock.unlock();
    }
};

} // namespace animationTest

#endif
