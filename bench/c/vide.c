/* The yardstick of start-up: a C program that only returns. */
int main(void) { return 0; }
