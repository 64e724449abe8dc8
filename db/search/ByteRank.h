#pragma once

// How common a byte is in Dutch text, roughly.
int Commonness(unsigned char c);
