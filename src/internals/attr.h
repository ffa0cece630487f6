// The attribute language: container, variant and field attribute models and
// the readers they are built with.
#pragma once

#include "src/internals/attr/container.h"
#include "src/internals/attr/field.h"
#include "src/internals/attr/lifetimes.h"
#include "src/internals/attr/meta.h"
#include "src/internals/attr/name.h"
#include "src/internals/attr/slot.h"
#include "src/internals/attr/variant.h"
