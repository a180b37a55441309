// Aspect variables: the stored parameters of an instance element. Each pairs a reference by name to
// the template's variable descriptor that declares it with the value itself; a value is taken only
// while the descriptor is bound and of the value's type. Copies and files keep the descriptor's
// name only: the instance binds it again by name.
#ifndef QOR_PROJECT_INSTANCE_H
#define QOR_PROJECT_INSTANCE_H

#include "qor_api_project.h"
#include "qor_backwardsReserved.h"
#include "qor_projectMembers.h"
#include "qor_wrapper.h"

namespace qor {

class AspectVariable : public WObject, public virtual IAspectVariable {
public:
    AspectVariable();
    ~AspectVariable() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    QOR_IASPECT_VARIABLE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    QOR_DECLARE_CLASS_LEVELS(AspectVariable)

    // Bound only through refObject on the mutable reference; unbound after a copy or a read.
    NameReference<IVariableDescriptorAbstract> m_descriptor;
    // One owner, the aspect variable's; null until a value is set or read.
    IVariableValueAbstract* m_value;
    AspectVariableReserved* m_aspectVariableReserved;

private:
    AspectVariable(const AspectVariable&) = delete;
    AspectVariable& operator=(const AspectVariable&) = delete;
};

} // namespace qor

#endif
