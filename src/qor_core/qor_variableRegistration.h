// Registration of the 136 variable classes: the allocators by class name and the creators of the
// core function table.
#ifndef QOR_CORE_VARIABLE_REGISTRATION_H
#define QOR_CORE_VARIABLE_REGISTRATION_H

// Registers an allocator under the class name of each variable value and descriptor (the 67 typed
// ones of each family and the two abstract bases) in the current application data, and fills the
// creators of the 134 typed classes into the core function table (positions from
// qor::CORE_POSITION_FIRST_VARIABLE_VALUE). Called by the core module's start-up.
void qor_registerVariableClasses();

#endif
