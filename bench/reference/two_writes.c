/* The floor: a static C program that makes only the program's two writes,
   with the bytes fixed at compile time. */
#include <unistd.h>

int main(void) {
  static const char first[] = "\xd0\xa1\xd0\xb8\xd0\xbd\xd0\xb8\xd0\xb9 3 5 207\n";
  static const char second[] = "3105\n";
  (void)!write(STDOUT_FILENO, first, sizeof first - 1);
  (void)!write(STDOUT_FILENO, second, sizeof second - 1);
  return 0;
}
