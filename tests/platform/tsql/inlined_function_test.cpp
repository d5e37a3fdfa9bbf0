#include "tests/platform/tsql/database_fixture.h"

namespace {

// On an engine that cannot call back, a function over rows whose body assigns and returns is written into
// the statement; either way the answers are the same.
class InlinedFunctionTest : public test::DatabaseTest {
 protected:
  InlinedFunctionTest() {
    Run(LR"(
CREATE TABLE Konto (id int PRIMARY KEY, nr varchar(20), strona int)
INSERT Konto (id, nr) VALUES (1, '201'), (2, '201-1'), (3, '201-1-7'), (4, NULL)
GO
CREATE FUNCTION fStrona (@typ int) RETURNS int AS BEGIN RETURN CASE WHEN @typ IN (1, 3) THEN 1 ELSE 2 END END
GO
CREATE FUNCTION fPoziom (@nr varchar(20), @poziom int) RETURNS bit AS
BEGIN
  DECLARE @znaki varchar(20)
  SET @znaki = REPLACE(@nr, '-', '')
  IF LEN(@nr) - LEN(@znaki) = @poziom
    RETURN 1
  ELSE IF @nr IS NULL
    RETURN NULL
  RETURN 0
END
GO
CREATE FUNCTION fOpis (@id int, @nr varchar(20)) RETURNS varchar(30) AS
BEGIN
  RETURN CONVERT(varchar, dbo.fStrona(@id)) + ':' + ISNULL(@nr, '?') + ':' + CONVERT(varchar, dbo.fPoziom(@nr, 1))
END
)");
  }
};

TEST_F(InlinedFunctionTest, GivesWhatTheCallWouldInEveryPartOfAStatement) {
  Expect({
      {L"SELECT id, dbo.fStrona(id), dbo.fPoziom(nr, 1), dbo.fOpis(id, nr) FROM Konto ORDER BY id",
       "1,1,false,1:201:0;2,2,true,2:201-1:1;3,1,false,1:201-1-7:0;4,2,NULL,NULL"},
      {L"SELECT id FROM Konto WHERE dbo.fPoziom(nr, 2) = 1 OR dbo.fStrona(id) = 2 ORDER BY dbo.fStrona(id), "
       L"id",
       "3;2;4"},
      {L"UPDATE Konto SET strona = dbo.fStrona(id + 2) WHERE dbo.fPoziom(nr, 0) = 0 SELECT id, strona FROM "
       L"Konto "
       L"ORDER BY id",
       "1,NULL;2,2;3,2;4,NULL"},
      {L"SELECT dbo.fStrona(1) + dbo.fStrona(2)", "3"},
  });
}

}  // namespace
