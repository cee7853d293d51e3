# Programs of the kind found in old BASIC books, digit for digit in both
# builds: a table of squares, roots and powers (the power goes through LOG
# and EXP), compound interest with money formats, a prime sieve, string work
# with substrings, a histogram of the RND sequence and a table of the circular
# functions in fixed and exponent formats.
>>> input
10 REM SQUARES, ROOTS AND POWERS
20 PRINT "N","N*N","SQR(N)","N^2"
30 FOR N=1 TO 12
40 PRINT N,N*N,SQR(N),N^2
50 NEXT N
RUN
SCR
10 REM COMPOUND INTEREST
20 P=1000
30 R=6.5
40 PRINT "YEAR","BALANCE"
50 FOR Y=1 TO 10
60 P=P*(1+R/100)
70 PRINT %4I;Y,%$C12F2;P
80 NEXT Y
90 PRINT "INTEREST";%$C12F2;P-1000;%Z10F3;P;%12E3;P
RUN
SCR
10 REM SIEVE OF ERATOSTHENES
20 DIM F(200)
30 FOR I=2 TO 200
40 IF F(I)<>0 THEN 80
50 PRINT I;
60 C=C+1
70 FOR J=I*I TO 200 STEP I: F(J)=1: NEXT J
80 NEXT I
90 PRINT
100 PRINT C;"PRIMES UP TO 200"
RUN
SCR
10 REM STRINGS WITH SUBSTRINGS
20 DIM A$(40),R$(40)
30 A$="THE QUICK BROWN FOX"
40 FOR I=LEN(A$) TO 1 STEP -1
50 R$=R$+A$(I,I)
60 NEXT I
70 PRINT R$
80 FOR I=1 TO LEN(A$)
90 IF A$(I,I)=" " THEN W=W+1
100 NEXT I
110 PRINT W+1;"WORDS, FIRST ";A$(1,3);", LAST ";A$(17)
120 PRINT ASC(A$);CHR(ASC(A$)+1);"|";STR(3.5)+"X";VAL("12.5KG")*2
130 A$(5,9)="SLOW"
140 PRINT A$;LEN(A$)
RUN
SCR
10 REM RANDOM NUMBER HISTOGRAM
20 DIM H(10)
30 FOR I=1 TO 500
40 K=INT(RND(0)*10)+1
50 H(K)=H(K)+1
60 NEXT I
70 FOR K=1 TO 10
80 PRINT %2I;K;" ";
90 FOR J=1 TO H(K)/5: PRINT "*";: NEXT J
100 PRINT TAB(20);H(K)
110 NEXT K
RUN
SCR
10 REM TRIGONOMETRIC TABLE
20 PRINT "DEG","SIN","COS","TAN"
30 FOR D=0 TO 75 STEP 15
40 R=D*3.14159265359/180
50 PRINT %3I;D,%9F6;SIN(R),COS(R),%13E5;TAN(R)
60 NEXT D
70 PRINT "E";EXP(1);"LN 2";LOG(2);"LOG 1000";LOG10(1000)
RUN
<<< output
10 REM SQUARES, ROOTS AND POWERS
20 PRINT "N","N*N","SQR(N)","N^2"
30 FOR N=1 TO 12
40 PRINT N,N*N,SQR(N),N^2
50 NEXT N
RUN
N             N*N           SQR(N)        N^2
 1             1             1             1
12| 2             4             1.41421356238               3.9999999999
8| 2             4             1.4142136     4
12| 3             9             1.73205080757               8.9999999994
8| 3             9             1.7320508     9.0000002
12| 4             16            2             16.0000000002
8| 4             16            2             16.000001
12| 5             25            2.2360679775  24.99999992
8| 5             25            2.236068      25
12| 6             36            2.44948974279               35.9999999978
8| 6             36            2.4494898     36.000002
12| 7             49            2.64575131107               48.999999914
8| 7             49            2.6457514     49.000002
12| 8             64            2.82842712475               63.9999999997
8| 8             64            2.8284271     63.999991
12| 9             81            3             80.999999998
8| 9             81            3             80.999993
12| 10            100           3.16227766017               100
8| 10            100           3.1622777     100
12| 11            121           3.31662479036               120.99999988
8| 11            121           3.3166248     121
12| 12            144           3.46410161514               143.99999998
8| 12            144           3.4641016     144
READY
SCR
10 REM COMPOUND INTEREST
20 P=1000
30 R=6.5
40 PRINT "YEAR","BALANCE"
50 FOR Y=1 TO 10
60 P=P*(1+R/100)
70 PRINT %4I;Y,%$C12F2;P
80 NEXT Y
90 PRINT "INTEREST";%$C12F2;P-1000;%Z10F3;P;%12E3;P
RUN
YEAR          BALANCE
   1             $1,065.00
   2             $1,134.23
   3             $1,207.95
   4             $1,286.47
   5             $1,370.09
   6             $1,459.14
   7             $1,553.99
   8             $1,655.00
   9             $1,762.57
  10             $1,877.14
INTEREST     $877.14  1877.137  1.877E+  3
READY
SCR
10 REM SIEVE OF ERATOSTHENES
20 DIM F(200)
30 FOR I=2 TO 200
40 IF F(I)<>0 THEN 80
50 PRINT I;
60 C=C+1
70 FOR J=I*I TO 200 STEP I: F(J)=1: NEXT J
80 NEXT I
90 PRINT
100 PRINT C;"PRIMES UP TO 200"
RUN
 2 3 5 7 11 13 17 19 23 29 31 37 41 43 47 53 59 61 67 71 73 79 83 89 97 101 103
 107 109 113 127 131 137 139 149 151 157 163 167 173 179 181 191 193 197 199
 46PRIMES UP TO 200
READY
SCR
10 REM STRINGS WITH SUBSTRINGS
20 DIM A$(40),R$(40)
30 A$="THE QUICK BROWN FOX"
40 FOR I=LEN(A$) TO 1 STEP -1
50 R$=R$+A$(I,I)
60 NEXT I
70 PRINT R$
80 FOR I=1 TO LEN(A$)
90 IF A$(I,I)=" " THEN W=W+1
100 NEXT I
110 PRINT W+1;"WORDS, FIRST ";A$(1,3);", LAST ";A$(17)
120 PRINT ASC(A$);CHR(ASC(A$)+1);"|";STR(3.5)+"X";VAL("12.5KG")*2
130 A$(5,9)="SLOW"
140 PRINT A$;LEN(A$)
RUN
XOF NWORB KCIUQ EHT
 4WORDS, FIRST THE, LAST FOX
 84U|3.5X 25
THE SLOWK BROWN FOX 19
READY
SCR
10 REM RANDOM NUMBER HISTOGRAM
20 DIM H(10)
30 FOR I=1 TO 500
40 K=INT(RND(0)*10)+1
50 H(K)=H(K)+1
60 NEXT I
70 FOR K=1 TO 10
80 PRINT %2I;K;" ";
90 FOR J=1 TO H(K)/5: PRINT "*";: NEXT J
100 PRINT TAB(20);H(K)
110 NEXT K
RUN
12| 1 ***********       55
8| 1 **********        51
12| 2 **********        54
8| 2 ********          43
12| 3 ********          44
8| 3 ********          41
12| 4 *********         47
8| 4 *********         45
12| 5 **************    74
8| 5 **********        53
12| 6 *******           38
8| 6 ************      62
12| 7 ********          40
8| 7 *********         48
12| 8 ********          43
8| 8 ********          42
12| 9 ***********       59
8| 9 *********         49
12|10 *********         46
8|10 *************     66
READY
SCR
10 REM TRIGONOMETRIC TABLE
20 PRINT "DEG","SIN","COS","TAN"
30 FOR D=0 TO 75 STEP 15
40 R=D*3.14159265359/180
50 PRINT %3I;D,%9F6;SIN(R),COS(R),%13E5;TAN(R)
60 NEXT D
70 PRINT "E";EXP(1);"LN 2";LOG(2);"LOG 1000";LOG10(1000)
RUN
DEG           SIN           COS           TAN
12|  0             .000000      1.000000      6.28319E- 12
8|  0             .000000      1.000000      0.00000E+  0
 15             .258819       .965926      2.67949E-  1
 30             .500000       .866025      5.77350E-  1
 45             .707107       .707107      1.00000E+  0
 60             .866025       .500000      1.73205E+  0
 75             .965926       .258819      3.73205E+  0
12|E 2.71828182845LN 2 .69314718055LOG 1000 3
8|E 2.718281LN 2 .6931472LOG 1000 3
READY


