/*
 * Compiles the matrix templates for double, float and Rational, and keeps the throwing of the
 * `determinant` and `inverse` pattern-match errors out of line.
 */
#include "Data/Tintspace/Matrix.hpp"

#include "platform/Error.hpp"

namespace Data::Tintspace::Matrix {

namespace detail {
void raiseDeterminantShape() {
  throw platform::PatternMatchFail("Data/Tintspace/Matrix:(35,1)-(36,41)|function determinant");
}
void raiseInverseShape() { throw platform::PatternMatchFail("Data/Tintspace/Matrix:(29,1)-(34,21)|function inverse"); }
}  // namespace detail

TINTSPACE_MATRIX_INSTANCES(, double)
TINTSPACE_MATRIX_INSTANCES(, float)
TINTSPACE_MATRIX_INSTANCES(, platform::Rational)

}  // namespace Data::Tintspace::Matrix
