// MAT is not yet available in this build: it refuses with error 22.
#include "number/mat.h"

#include "exec/raise_error.h"

namespace tarn::number {

void MatStatement(startup::Interpreter&) { exec::RaiseError(exec::err::kNotAvailable); }

}  // namespace tarn::number
