/*
 * Builds a TFormList with `oldest` set to true, for the oldest generation.
 */
#include "main/views/forms/ulistold.h"

TFormListOld::TFormListOld(TableWindowHost& host, const std::string& sourceCaption, QWidget* parent)
    : TFormList(host, sourceCaption, true, parent) {}
