/*
 * Registers the test components under their qualified names, so that JSON templates can create
 * them by "type".
 */
#include "TemplateTestComponents.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(TemplateTesting::Body);
PENMARROW_REGISTER_COMPONENT(TemplateTesting::Spinner);
PENMARROW_REGISTER_COMPONENT(TemplateTesting::Links);
PENMARROW_REGISTER_COMPONENT(TemplateTesting::Shaped);
PENMARROW_REGISTER_COMPONENT(TemplateTesting::Holder);
