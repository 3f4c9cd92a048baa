// Twin weapons keep their common fields and steps in an unregistered base class. The registry
// takes members of the registered class itself, so this builder hands it the base's members
// seen as members of the registered class; each twin still registers under its own name.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Registry.h"

namespace game {

template <class Owner>
class SharedFields {
public:
    explicit SharedFields(engine::TypeBuilder<Owner>& builder) : mBuilder(builder) {}

    template <class T, class Base>
    SharedFields& field(std::string name, T Base::*member) {
        mBuilder.field(std::move(name), static_cast<T Owner::*>(member));
        return *this;
    }

    template <class R, class Base, class... Args>
    SharedFields& method(std::string name, R (Base::*fn)(Args...)) {
        mBuilder.method(std::move(name), static_cast<R (Owner::*)(Args...)>(fn));
        return *this;
    }

private:
    engine::TypeBuilder<Owner>& mBuilder;
};

}  // namespace game
