# SET evaluates its value before it examines the option: a value out of
# range or failing is reported as such for an unknown option too, written
# with or without a blank after its "=" (without one the tokenizer keeps the
# option word as letters); a good value with an unknown option is a syntax
# error, and so is SET without "=".
>>> input
SET XX=65536
SET XX=1/0
SET XX= 65536
SET XI=-1
SET QQ=1/0
SET XX=5
SET XX
SET LL=1/0
SET LL=300
<<< output
SET XX=65536
INTEGER OUT OF RANGE ERROR
SET XX=1/0
DIVISION BY ZERO ERROR
SET XX= 65536
INTEGER OUT OF RANGE ERROR
SET XI=-1
INTEGER OUT OF RANGE ERROR
SET QQ=1/0
DIVISION BY ZERO ERROR
SET XX=5
SYNTAX ERROR
SET XX
SYNTAX ERROR
SET LL=1/0
DIVISION BY ZERO ERROR
SET LL=300
LENGTH TOO BIG ERROR


